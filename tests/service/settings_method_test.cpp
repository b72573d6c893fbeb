// The settings method and the workspace store.
#include <gtest/gtest.h>

#include "domain/settings_document.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

// The tests take a fresh copy of the default document, change single members and send the whole of
// it through the settings method, then look at the stored row and the audit trail.
class SettingsMethod : public ServiceTest {
 protected:
  Json document() { return settings::defaults(); }
};

TEST_F(SettingsMethod, SavesTheNormalizedDocumentWithItsAuditEntry) {
  actAs("Administrator", "Ada");
  auto doc = document();
  doc["company"] = "  Acme Ltd  ";
  doc["unknownMember"] = true;
  // A known member is kept even with a number as its value, while the unknown one above is dropped
  // and the company name is trimmed.
  doc["payFrequency"] = 42;
  auto data = ok("settings", doc);
  EXPECT_EQ(data["settings"]["company"], "Acme Ltd");
  EXPECT_FALSE(data["settings"].contains("unknownMember"));
  EXPECT_EQ(data["settings"]["payFrequency"], 42);
  EXPECT_EQ(scalar("SELECT action||'|'||detail||'|'||actor FROM audit_logs"),
            "Settings updated|Branding and regional preferences|Ada");
  EXPECT_EQ(Json::parse(scalar("SELECT value FROM settings"))["company"], "Acme Ltd");
}

TEST_F(SettingsMethod, RefusalsLeaveTheStoredDocumentAlone) {
  // Kept as the stored text, so that even a rewrite with the same meaning but another form would
  // show.
  std::string before = scalar("SELECT value FROM settings");
  actAs("HR Manager");
  EXPECT_EQ(fails("settings", document()), "Your role does not have permission for this action");
  actAs("Administrator");
  auto doc = document();
  doc["workdays"] = Json::array();
  EXPECT_EQ(fails("settings", doc), "Choose between one and seven working days");
  EXPECT_EQ(scalar("SELECT value FROM settings"), before);
  EXPECT_EQ(scalar("SELECT count(*) FROM audit_logs"), "0");
}

TEST_F(SettingsMethod, CurrencyFreezesOnceMoneyIsRecorded) {
  actAs("Administrator");
  auto usd = document();
  usd["currency"] = "USD";
  ok("settings", usd);  // no amounts yet: allowed
  db().exec(
      "INSERT INTO employees VALUES('e','C','A','B','a@b.c','1','D','T','L','Full-time',"
      "'Active','2026-01-01',0,NULL,'x')");
  // Goes back from USD to the default currency, so this is a real change that passes with an
  // employee on record.
  auto lkr = document();
  ok("settings", lkr);  // salaries of 0 are not amounts
  db().exec("UPDATE employees SET salary=10");
  EXPECT_EQ(fails("settings", usd), "Currency cannot change after salary or payroll amounts exist");
  ok("settings", lkr);  // same currency always passes
  // The salary returns to 0 so that only the payroll row can cause the refusal. Its amounts are
  // all 0 as well: unlike a salary, a payroll row counts by being there.
  db().exec(
      "UPDATE employees SET salary=0;"
      "INSERT INTO payroll VALUES('p','2026-01','Draft',0,0,0,0,0,'x')");
  EXPECT_EQ(fails("settings", usd), "Currency cannot change after salary or payroll amounts exist");
}

TEST_F(SettingsMethod, AStoredDocumentThatNoLongerNormalizesFailsTheSave) {
  // Written directly, since the settings method would refuse it. The save below sends a valid
  // document and still fails, because the stored one is read and checked too.
  db().exec("UPDATE settings SET value='{\"workdays\":[]}'");
  actAs("Administrator");
  EXPECT_EQ(fails("settings", document()), "Choose between one and seven working days");
  EXPECT_EQ(fails("snapshot"), "Choose between one and seven working days");
}

TEST_F(SettingsMethod, SaveStoreUpsertsOneRow) {
  actAs("Auditor");
  EXPECT_EQ(fails("saveStore", {{"key", "k"}, {"data", "x"}}),
            "Your role does not have permission for this action");
  actAs("HR Manager");
  // One character over the limit of 100.
  EXPECT_EQ(fails("saveStore", {{"key", std::string(101, 'k')}, {"data", ""}}),
            "key: enter 1\u2013100 characters");
  EXPECT_EQ(fails("saveStore", {{"key", "k"}}), "data: text is required");
  // An empty text is accepted where a missing one was refused just above. The key is trimmed, so
  // the next save meets the same row and replaces its data.
  ok("saveStore", {{"key", " expenses "}, {"data", ""}});
  auto data = ok("saveStore", {{"key", "expenses"}, {"data", " [1] "}});
  EXPECT_EQ(data["store"], Json::parse(R"({"expenses":"[1]"})"));
  EXPECT_EQ(scalar("SELECT count(*) FROM workspace_store"), "1");
  // Saving to the store leaves no audit entry, unlike saving the settings.
  EXPECT_EQ(scalar("SELECT count(*) FROM audit_logs"), "0");
}

}  // namespace
}  // namespace nuvelo::testing
