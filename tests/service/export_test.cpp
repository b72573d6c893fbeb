// The `export` method through the request path: rows and columns as the caller's snapshot has
// them, the filters, the exact file bytes, the save dialog and when an audit entry is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "service/fixture.h"
#include "service/records.h"

namespace nuvelo::testing {
namespace {

// Sends `export` requests through a real host on a temporary database and checks the CSV files
// they leave on disk. The set-up hires two employees a minute apart. A test then picks a role,
// scripts the save dialog's answer and calls `exported`, which returns the file's bytes.
// `linesOf`, `fieldsOf` and `column` take those bytes apart, while `auditCount` reads the trail in
// the same database. The dialog's answer must be in place before the request, since the request
// asks for the path while it runs.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines without the byte order mark, split at CR LF.
std::vector<std::string> linesOf(const std::string& file) {
  std::vector<std::string> lines;
  // The mark is three bytes, dropped here without being compared; the first test checks them
  // exactly. An empty string, which `readFile` gives for a file that isn't there, makes `substr`
  // throw, so the test fails here.
  std::string body = file.substr(3);
  for (std::size_t start = 0;;) {
    auto end = body.find("\r\n", start);
    // On the last line `end` is npos, which as a count means the rest of the text. "a\r\nb" gives
    // two lines, and a CR LF after the last row would give an extra empty one, so the tests' line
    // counts also prove that the file doesn't end in a line break.
    lines.push_back(body.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// The fields of one line in which every field is quoted.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    EXPECT_EQ(line[i], '"') << line;
    std::string field;
    for (++i; i < line.size(); ++i) {
      // A doubled quote stands for one quote inside the field, so it must be tested before the
      // closing quote. In "Ann ""Annie""" the last three quotes are read as a pair, which adds one
      // quote, and then as the end of the field.
      if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (line[i] == '"') {
        break;
      } else {
        field.push_back(line[i]);
      }
    }
    fields.push_back(field);
    i += 2;  // closing quote and comma
  }
  return fields;
}

// One column of every row of an exported file, joined by commas.
std::string column(const std::string& file, const std::string& name) {
  auto lines = linesOf(file);
  auto header = fieldsOf(lines[0]);
  // For a name that isn't in the header this is the header's size, and `at` below then throws for
  // a row of the same width instead of reading past its end.
  auto at = std::find(header.begin(), header.end(), name) - header.begin();
  std::string joined;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (i > 1) joined += ",";
    joined += fieldsOf(lines[i]).at(at);
  }
  return joined;
}

class Export : public RecordsTest {
 protected:
  void SetUp() override {
    // The base set-up creates the host, and `actAs` writes the session into that host's workspace,
    // so it has to run first.
    RecordsTest::SetUp();
    actAs("Administrator");
    // The quotes in the name exercise the doubling of quotes in the file, and 250000 is the figure
    // that tests look for to tell whether pay was exported.
    ann = hire("Ann \"Annie\"",
               {{"email", "ann@example.com"}, {"department", "Operations"}, {"salary", 250000}});
    // Gives the two employees different creation times, 09:00 and 09:01, so that newest first can
    // only mean Ben before Ann.
    clock.advance(std::chrono::minutes(1));
    ben = hire("Ben");
  }

  // An attendance row as the attendance method stores it.
  void attend(const std::string& id, const std::string& employee, const std::string& day,
              const std::string& clockIn, std::optional<std::string> clockOut, int minutes) {
    // The statement names no columns, so the twelve values must stay in the order of the table's
    // columns.
    db().prepare("INSERT INTO attendance VALUES(?,?,?,?,?,?,?,?,?,?,?,?)")
        .bindAll(id, employee, day, clockIn, clockOut, 0, "Manual", "Asia/Colombo", minutes, 0,
                 "Present", "manual")
        .run();
  }

  std::string ann, ben;

  std::filesystem::path out() const { return dir.path() / "report.csv"; }

  // Exports to out() from the window `label` and returns the file's bytes.
  std::string exported(const Json& payload, const std::string& label = "main") {
    // Removes the file of an earlier export, so that the bytes returned can only come from this
    // request.
    std::filesystem::remove(out());
    dialogs.setAnswers(Json::array({out().string()}));
    EXPECT_EQ(ok("export", payload, label), Json({{"saved", true}})) << payload;
    return readFile(out());
  }

  std::string auditCount() {
    // The employees hired in the set-up have audit entries too, so the count is limited to the
    // action that an export writes. It comes back as text, hence the comparisons with "0" and "1".
    return scalar("SELECT COUNT(*) FROM audit_logs WHERE action='Report exported'");
  }
};

TEST_F(Export, EmployeesFileBytesAndSalaryColumnByRole) {
  actAs("HR Manager");
  // Fourteen columns in alphabetical order and no salary: an HR Manager can export employees, but
  // without their pay.
  const std::string header =
      "\"code\",\"createdAt\",\"department\",\"email\",\"firstName\",\"hireDate\",\"id\","
      "\"lastName\",\"location\",\"phone\",\"shiftId\",\"status\",\"title\",\"type\"";
  // Newest first; the phone number begins with a plus sign and gets the formula guard.
  EXPECT_EQ(exported({{"type", "employees"}}),
            "\xEF\xBB\xBF" + header +
                "\r\n"
                "\"EMP-0002\",\"2026-03-02T09:01:00.000Z\",\"Finance\",\"ben@example.com\","
                "\"Ben\",\"2025-06-01\",\"" +
                ben +
                "\",\"Perera\",\"Head office\",\"'+94 77 123 4567\",\"shift-standard\","
                "\"Active\",\"Analyst\",\"Full-time\"\r\n"
                "\"EMP-0001\",\"2026-03-02T09:00:00.000Z\",\"Operations\",\"ann@example.com\","
                "\"Ann \"\"Annie\"\"\",\"2025-06-01\",\"" +
                ann +
                "\",\"Perera\",\"Head office\",\"'+94 77 123 4567\",\"shift-standard\","
                "\"Active\",\"Analyst\",\"Full-time\"");
  // The highest id is the latest entry, which must be the export just made. Its detail is the
  // exported type alone, with no file path.
  EXPECT_EQ(scalar("SELECT actor||' | '||action||' | '||detail FROM audit_logs ORDER BY id DESC "
                   "LIMIT 1"),
            "Test User | Report exported | employees");

  actAs("Administrator");
  auto lines = linesOf(exported({{"type", "employees"}, {"department", "Operations"}}));
  ASSERT_EQ(lines.size(), 2u);
  // For an Administrator the salary takes its alphabetical place between phone and shiftId.
  // Looking for the three names together checks the position as well as the presence.
  EXPECT_NE(lines[0].find("\"phone\",\"salary\",\"shiftId\""), std::string::npos);
  EXPECT_NE(lines[1].find("\",\"250000\",\"shift-standard\""), std::string::npos);
}

TEST_F(Export, PermissionsByTypeAndRole) {
  struct Case {
    std::string role, type, error;  // empty error: the export passes
  };
  const std::string refused = "Your role does not have permission for this action";
  // The lower-case "administrator" is refused, so role names are compared with their case. The
  // unknown type is tried as Administrator, which shows that it fails as an invalid option and not
  // for lack of permission.
  const std::vector<Case> cases = {
      {"HR Manager", "payroll", refused},
      {"HR Manager", "audit", refused},
      {"Auditor", "payroll", refused},
      {"Auditor", "audit", ""},
      {"Auditor", "leave", ""},
      {"Attendance Officer", "attendance", refused},
      {"administrator", "employees", refused},
      {"Administrator", "salaries", "type: invalid option"},
  };
  // An export without rows is an error, so the Auditor's leave case needs one leave to pass. The
  // audit case already has the entries written by the hires.
  db().prepare(
          "INSERT INTO leaves(id,employeeId,type,startDate,endDate,reason,days,status) VALUES("
          "'l1',?,'Annual','2026-03-09','2026-03-09','Rest',1,'Pending')")
      .bindAll(ann)
      .run();
  for (const auto& c : cases) {
    actAs(c.role);
    if (c.error.empty()) {
      exported({{"type", c.type}});
    } else {
      EXPECT_EQ(fails("export", {{"type", c.type}}), c.error) << c.role << " " << c.type;
    }
  }
  // Of the eight cases only the Auditor's audit and leave exports pass, and each shows one dialog.
  EXPECT_EQ(dialogs.shown().size(), 2u);  // refusals come before the dialog
}

TEST_F(Export, TheKioskWindowExportsOnlyWhatItsRepliesHold) {
  // An administrator sees pay in the main window; the kiosk's file has no salary column.
  EXPECT_NE(linesOf(exported({{"type", "employees"}}))[0].find("\"salary\""), std::string::npos);
  // The session is still the Administrator's; only the window label differs from the export above.
  const auto kiosk = exported({{"type", "employees"}}, "kiosk");
  EXPECT_EQ(kiosk.find("salary"), std::string::npos);
  EXPECT_EQ(kiosk.find("250000"), std::string::npos);
  EXPECT_EQ(column(kiosk, "firstName"), "Ben,Ann \"Annie\"");

  // Payroll and audit lists never reach the kiosk: refused before any dialog, whatever the
  // filters; the other lists export as in the main window.
  db().exec(
      "INSERT INTO payroll(id,period,status,employeeCount,base,allowances,deductions,total,"
      "createdAt) VALUES('p1','2026-02','Draft',2,1,0,0,1,'2026-03-01T00:00:00.000Z')");
  // The two exports above have already shown dialogs, which would spoil the check that the
  // refusals show none.
  dialogs.clearShown();
  // An audit export with a department has no rows and would normally fail with the message about
  // missing records. Getting the window message instead shows that the window is checked before
  // the filters take effect.
  for (const Json& payload : {Json{{"type", "payroll"}}, Json{{"type", "audit"}},
                              Json{{"type", "audit"}, {"department", "Operations"}}}) {
    EXPECT_EQ(fails("export", payload, "kiosk"), "Use the main workspace window") << payload;
  }
  EXPECT_TRUE(dialogs.shown().empty());
  // The header and one row: the same list does export from the main window, so the refusal above
  // wasn't caused by an empty table.
  EXPECT_EQ(linesOf(exported({{"type", "payroll"}})).size(), 2u);
  attend("a1", ann, "2026-03-02", "2026-03-02T03:30:00.000Z", std::nullopt, 0);
  // Both calls use the same path, but `exported` reads the bytes into a string before returning,
  // so the two results can be compared in either order of evaluation.
  EXPECT_EQ(exported({{"type", "attendance"}}, "kiosk"), exported({{"type", "attendance"}}));
}

TEST_F(Export, DayAndDepartmentFilters) {
  attend("a1", ann, "2026-03-02", "2026-03-02T03:30:00.000Z", std::nullopt, 0);
  attend("a2", ben, "2026-03-02", "2026-03-02T03:40:00.000Z", "2026-03-02T12:00:00.000Z", 440);
  attend("a3", ann, "2026-03-03", "2026-03-03T03:30:00.000Z", "2026-03-03T12:00:00.000Z", 450);
  // Creates a payroll run, so that the payroll case with a department finds no records because of
  // the filter and not because the table is empty.
  ok("payroll", {{"period", "2026-03"}, {"allowances", 0}, {"deductions", 0}});
  const std::string none = "There are no records to export for these filters";
  struct Case {
    Json payload;
    std::string ids;  // `id` column of the rows, in file order; or the error
  };
  // An explicit null counts as no filter, spaces around a value are trimmed, and a department must
  // match in case. Employees ignore the date, while payroll and audit have no rows for a
  // department. The date has two length checks: "2026-03-021" has 11 characters and breaks the
  // maximum of 10, and "2026-3-2" has 8 and breaks the minimum of 10. The 121 letters are one over
  // the department's limit.
  const std::vector<Case> cases = {
      {{{"type", "attendance"}}, "a3,a2,a1"},
      {{{"type", "attendance"}, {"date", nullptr}, {"department", nullptr}}, "a3,a2,a1"},
      {{{"type", "attendance"}, {"date", "2026-03-02"}}, "a2,a1"},
      {{{"type", "attendance"}, {"date", " 2026-03-02 "}, {"department", " Finance "}}, "a2"},
      {{{"type", "attendance"}, {"department", "finance"}}, none},
      {{{"type", "attendance"}, {"date", "2026-03-04"}}, none},
      {{{"type", "employees"}, {"date", "2026-03-04"}}, ben + "," + ann},
      {{{"type", "employees"}, {"department", "Legal"}}, none},
      {{{"type", "payroll"}, {"department", "Operations"}}, none},
      {{{"type", "audit"}, {"department", "Operations"}}, none},
      {{{"type", "attendance"}, {"date", "2026-03-021"}}, "date: enter 0\u201310 characters"},
      {{{"type", "attendance"}, {"date", "2026-3-2"}}, "date: enter 10\u201310 characters"},
      {{{"type", "attendance"}, {"department", std::string(121, 'd')}},
       "department: enter 0\u2013120 characters"},
  };
  for (const auto& c : cases) {
    // Without this the file of an earlier case would still be there, and the check that a refused
    // export writes nothing would fail.
    std::filesystem::remove(out());
    dialogs.setAnswers(Json::array({out().string()}));
    auto envelope = call("export", c.payload);
    // The branch follows the actual outcome, while `ids` holds the expected one. An export that
    // passes when it should fail has its ids compared with the error text, so a wrong outcome
    // fails the test either way.
    if (envelope["ok"] == true) {
      EXPECT_EQ(column(readFile(out()), "id"), c.ids) << c.payload;
    } else {
      EXPECT_EQ(envelope["error"], c.ids) << c.payload;
      EXPECT_FALSE(std::filesystem::exists(out()));
    }
  }
}

TEST_F(Export, LeaveFieldsAreGuardedAndNullsAreEmpty) {
  // `actAs` only fills in a session, whose id is "user-" and the role. The same id is used here,
  // and it appears in the reviewer column once the leave is reviewed.
  insertUser(db(), "user-Administrator", "Administrator");
  // This reason needs two changes at once: an apostrophe before the leading equals sign and
  // doubled quotes around the address. The leave runs from the 9th to the 10th and counts as 2
  // days, as both ends are included.
  ok("requestLeave", {{"employeeId", ann},
                      {"type", "Annual"},
                      {"startDate", "2026-03-09"},
                      {"endDate", "2026-03-10"},
                      {"reason", "=HYPERLINK(\"http://x\")"}});
  ok("requestLeave", {{"employeeId", ben},
                      {"type", "Sick"},
                      {"startDate", "2026-03-11"},
                      {"endDate", "2026-03-11"},
                      {"reason", "Flu -- resting"}});
  auto id = scalar("SELECT id FROM leaves WHERE employeeId='" + ben + "'");
  // The leading @ gets the apostrophe too, whereas the dashes inside "Flu -- resting" are left
  // alone: only the start of a field matters.
  ok("reviewLeave", {{"id", id}, {"status", "Rejected"}, {"reason", "@cell needed"}});

  auto lines = linesOf(exported({{"type", "leave"}}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "\"days\",\"department\",\"employeeId\",\"employeeName\",\"endDate\",\"id\","
            "\"reason\",\"reviewReason\",\"reviewer\",\"startDate\",\"status\",\"type\"");
  auto pending = scalar("SELECT id FROM leaves WHERE employeeId='" + ann + "'");
  // The leave that is still pending has neither a review reason nor a reviewer, and both come out
  // as quoted empty fields, so the columns stay aligned.
  EXPECT_EQ(lines[1],
            "\"2\",\"Operations\",\"" + ann + "\",\"Ann \"\"Annie\"\" Perera\",\"2026-03-10\",\"" +
                pending +
                "\",\"'=HYPERLINK(\"\"http://x\"\")\",\"\",\"\",\"2026-03-09\",\"Pending\","
                "\"Annual\"");
  EXPECT_EQ(lines[2], "\"1\",\"Finance\",\"" + ben + "\",\"Ben Perera\",\"2026-03-11\",\"" + id +
                          "\",\"Flu -- resting\",\"'@cell needed\",\"user-Administrator\","
                          "\"2026-03-11\",\"Rejected\",\"Sick\"");
}

TEST_F(Export, AttendanceWithoutClockOutHasAnEmptyField) {
  attend("a1", ben, "2026-03-02", "2026-03-02T03:30:00.000Z", std::nullopt, 0);
  auto lines = linesOf(exported({{"type", "attendance"}}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "\"breakMinutes\",\"clockIn\",\"clockOut\",\"department\",\"employeeId\","
            "\"employeeName\",\"id\",\"minutes\",\"overtime\",\"reason\",\"source\",\"status\","
            "\"timezone\",\"workDate\"");
  // Only the missing clock-out is empty. The zeros for break, minutes and overtime are written as
  // "0", so a reader can tell no value from a value of zero.
  EXPECT_EQ(lines[1],
            "\"0\",\"2026-03-02T03:30:00.000Z\",\"\",\"Finance\",\"" + ben +
                "\",\"Ben Perera\",\"a1\","
                "\"0\",\"0\",\"Manual\",\"manual\",\"Present\",\"Asia/Colombo\",\"2026-03-02\"");
}

TEST_F(Export, SaveDialogAndCancelling) {
  // A null answer stands for a user who closes the dialog. That is a successful request with
  // `saved` false, not an error.
  dialogs.setAnswers(Json::array({nullptr}));
  EXPECT_EQ(ok("export", {{"type", "employees"}}), Json({{"saved", false}}));
  EXPECT_FALSE(std::filesystem::exists(out()));
  EXPECT_EQ(auditCount(), "0");

  auto shown = dialogs.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "save");
  EXPECT_EQ(shown[0].request.title, "Export report");
  EXPECT_EQ(shown[0].request.proposedName, "Nuvelo-Human-Resource-employees.csv");
  EXPECT_EQ(shown[0].request.filterName, "CSV spreadsheet");
  EXPECT_EQ(shown[0].request.extensions, std::vector<std::string>{"csv"});

  // A file that exists is replaced as a whole.
  std::ofstream(out()) << std::string(10000, 'x');
  auto file = exported({{"type", "employees"}, {"department", "Finance"}});
  EXPECT_EQ(linesOf(file).size(), 2u);
  EXPECT_EQ(file.find('x' + std::string(20, 'x')), std::string::npos);
  EXPECT_EQ(auditCount(), "1");
}

TEST_F(Export, AFailedWriteReportsTheSystemMessageAndIsNotAudited) {
  // The folder "missing" is never created, so opening the file fails with ENOENT. The expected
  // text comes from the same system category and not from a literal.
  auto path = dir.path() / "missing" / "report.csv";
  dialogs.setAnswers(Json::array({path.string()}));
  EXPECT_EQ(fails("export", {{"type", "employees"}}), std::generic_category().message(ENOENT));
  EXPECT_EQ(auditCount(), "0");
}

// Ends the session (by moving the clock past its expiry) while the save dialog is open.
class SlowUser final : public Dialogs {
 public:
  SlowUser(FixedClock& clock, std::filesystem::path path) : clock_(clock), path_(std::move(path)) {}
  std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override {
    // `actAs` gives a session of eight hours, so nine hours later it has expired by the time the
    // path is returned.
    clock_.advance(std::chrono::hours(9));
    return path_;
  }
  std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override {
    return std::nullopt;
  }
  bool confirm(const std::string&, const std::string&) override { return false; }

 private:
  FixedClock& clock_;
  std::filesystem::path path_;
};

TEST_F(Export, SessionEndingDuringTheDialogWritesNothing) {
  SlowUser slow(clock, out());
  host = std::make_unique<WorkspaceHost>(dir.path(), clock, slow);
  // The new host has a workspace of its own, so the session made in the set-up is gone and has to
  // be made again.
  actAs("Administrator");
  // The dialog did return a path, so this error shows that the session is checked again after the
  // dialog and before the file is written.
  EXPECT_EQ(fails("export", {{"type", "employees"}}),
            "Your session has expired. Please sign in again.");
  EXPECT_FALSE(std::filesystem::exists(out()));
  EXPECT_EQ(auditCount(), "0");
  // `slow` is a local and is destroyed when the test body ends, before the fixture's `host`.
  // Ending the host here keeps it from outliving the dialogs it was given.
  host.reset();
}

TEST_F(Export, AuditHoldsTheNewest200Entries) {
  // After the two "Employee added" entries of the set-up: ids 3 to 252.
  auto insert = db().prepare(
      "INSERT INTO audit_logs(action,detail,actor,createdAt) VALUES('Signed in',?,'A','t')");
  for (int i = 1; i <= 250; ++i) {
    insert.bindAll("entry " + std::to_string(i)).run();
    // The statement has to be reset before it can be bound and run again with the next entry.
    insert.reset();
  }
  auto file = exported({{"type", "audit"}});
  auto lines = linesOf(file);
  ASSERT_EQ(lines.size(), 201u);
  EXPECT_EQ(lines[0], "\"action\",\"actor\",\"createdAt\",\"detail\",\"id\"");
  // Entry i has id i + 2, so the newest is entry 250 with id 252. Two hundred rows back from there
  // end at id 53, which is entry 51.
  EXPECT_EQ(lines[1], "\"Signed in\",\"A\",\"t\",\"entry 250\",\"252\"");
  EXPECT_EQ(lines[200], "\"Signed in\",\"A\",\"t\",\"entry 51\",\"53\"");
  // The export's own entry is now the newest, yet the file starts with entry 250: the list is read
  // before the export is recorded.
  EXPECT_EQ(scalar("SELECT detail FROM audit_logs ORDER BY id DESC LIMIT 1"), "audit");
}

}  // namespace
}  // namespace nuvelo::testing
