/*
 * Puts the questions of the workspace service and the print service to the user, or answers them
 * from a script. The native variant moves file and confirmation dialogs to the GUI thread and
 * blocks the caller until they close, while the scripted one answers on the calling thread and
 * logs each answer. Both consult the shared closing flag before showing or answering anything, so
 * after shutDown the result is a cancel or a No. makeDesktopDialogs picks the variant from the
 * environment.
 */
#include "desktop/qt/desktop_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <type_traits>

namespace nuvelo::desktop {

namespace {

// Runs `show` on the GUI thread and waits for it; directly when already there.
template <class Show>
void onGuiThread(Show&& show) {
  // The caller is blocked until `show` has returned, so the lambdas may capture locals of the
  // calling method by reference. The GUI thread must keep processing events meanwhile, or the
  // worker waits forever.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) throw SystemError("Dialogs are not available");
  // A blocking queued call to one's own thread would deadlock, so `show` runs directly here.
  if (QThread::currentThread() == app->thread()) {
    show();
    return;
  }
  QMetaObject::invokeMethod(app, std::forward<Show>(show), Qt::BlockingQueuedConnection);
}

// Extensions come without a dot: the name "Images" with png and jpg gives "Images (*.png *.jpg)",
// the form QFileDialog expects.
QString filterText(const FileDialogRequest& request) {
  QStringList patterns;
  for (const auto& ext : request.extensions) patterns << "*." + QString::fromStdString(ext);
  return QString::fromStdString(request.filterName) + " (" + patterns.join(' ') + ")";
}

// Qt reports a cancelled file dialog as an empty string. Going through UTF-16 keeps non-ASCII file
// names intact on each platform.
std::optional<std::filesystem::path> toPath(const QString& chosen) {
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdU16String());
}

// Builds the log form of a request, for example "Print" (PDF: pdf).
std::string describe(const FileDialogRequest& request) {
  std::string out = "\"" + request.title + "\" (" + request.filterName + ":";
  for (const auto& ext : request.extensions) out += " " + ext;
  return out + ")";
}

}  // namespace

std::optional<std::filesystem::path> NativeDialogs::saveFile(const FileDialogRequest& request) {
  QString chosen;
  onGuiThread([&] {
    // The flag is read on the GUI thread, when the queued call finally runs. A request queued
    // before shutDown therefore still ends as cancelled, and its worker is released while the
    // application drains the pool.
    if (closing_) return;
    chosen = QFileDialog::getSaveFileName(nullptr, QString::fromStdString(request.title),
                                          QString::fromStdString(request.proposedName),
                                          filterText(request));
  });
  return toPath(chosen);
}

std::optional<std::filesystem::path> NativeDialogs::openFile(const FileDialogRequest& request) {
  QString chosen;
  onGuiThread([&] {
    if (closing_) return;
    chosen = QFileDialog::getOpenFileName(nullptr, QString::fromStdString(request.title), QString(),
                                          filterText(request));
  });
  return toPath(chosen);
}

bool NativeDialogs::confirm(const std::string& title, const std::string& message) {
  bool yes = false;
  onGuiThread([&] {
    if (closing_) return;
    // No is the default button, and any result other than Yes counts as a refusal.
    yes = QMessageBox::warning(nullptr, QString::fromStdString(title),
                               QString::fromStdString(message), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
  });
  return yes;
}

// Runs without onGuiThread because the caller must already be on the GUI thread. The dialog writes
// the user's choices into `printer`, which must outlive the call.
bool NativeDialogs::choosePrinter(QPrinter& printer) {
  if (closing_) return false;
  QPrintDialog dialog(&printer);
  return dialog.exec() == QDialog::Accepted;
}

ScriptedDesktopDialogs::ScriptedDesktopDialogs(const nlohmann::json& answers) {
  answers_.setAnswers(answers);
}

std::unique_ptr<ScriptedDesktopDialogs> ScriptedDesktopDialogs::fromFile(
    const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SystemError("Cannot read the dialog answers in " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text parses to a discarded value. That is not an array
  // either, so both cases end in the same SystemError.
  const nlohmann::json answers = nlohmann::json::parse(text.str(), nullptr, false);
  if (!answers.is_array())
    throw SystemError("The dialog answers in " + file.string() + " are not a JSON array");
  return std::make_unique<ScriptedDesktopDialogs>(answers);
}

namespace {

// Handles the two answer types, bool and optional path. The branch is chosen at compile time
// because a bool has no path to dereference. The answer is already taken when the line is written,
// and it is returned unchanged.
template <class Answer>
Answer logged(const std::string& what, Answer answer) {
  std::cerr << "[dialog] " << what << " -> ";
  if constexpr (std::is_same_v<Answer, bool>)
    std::cerr << (answer ? "yes" : "no");
  else
    std::cerr << (answer ? answer->string() : std::string("cancelled"));
  std::cerr << std::endl;
  return answer;
}

}  // namespace

std::optional<std::filesystem::path> ScriptedDesktopDialogs::saveFile(
    const FileDialogRequest& request) {
  // Returning before answers_ is asked means that a dialog during shutdown uses up no scripted
  // answer and writes no log line.
  if (closing_) return std::nullopt;
  return logged("save " + describe(request) + " \"" + request.proposedName + "\"",
                answers_.saveFile(request));
}

std::optional<std::filesystem::path> ScriptedDesktopDialogs::openFile(
    const FileDialogRequest& request) {
  if (closing_) return std::nullopt;
  return logged("open " + describe(request), answers_.openFile(request));
}

bool ScriptedDesktopDialogs::confirm(const std::string& title, const std::string& message) {
  if (closing_) return false;
  return logged("confirm \"" + title + "\" \"" + message + "\"", answers_.confirm(title, message));
}

bool ScriptedDesktopDialogs::choosePrinter(QPrinter& printer) {
  if (closing_) return false;
  // Takes its answer through the same saveFile call as a save dialog, so print answers must stand
  // in the script at the place where printing happens.
  const auto target = logged("print", answers_.saveFile({"Print", "", "PDF", {"pdf"}}));
  if (!target) return false;
  // Setting the format explicitly gives a PDF even when the scripted path lacks the .pdf suffix.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdU16String(target->u16string()));
  return true;
}

std::unique_ptr<DesktopDialogs> makeDesktopDialogs() {
  const char* file = std::getenv(kDialogAnswersVariable);
  // An empty variable counts as unset. A named file that cannot be used throws, and as DesktopApp
  // calls this while being constructed, start-up then ends with status 1.
  if (file && *file) return ScriptedDesktopDialogs::fromFile(file);
  return std::make_unique<NativeDialogs>();
}

}  // namespace nuvelo::desktop
