// Prints complete HTML documents for the pages (payslips, badges, letters).
//
// A document is loaded into a hidden page of its own (served once from the app scheme, with
// the content policy), then the system print dialog chooses the printer, PDF files included; a
// file that is one of the data directory's workspace databases is refused before anything is
// written. Jobs run one at a time, in order. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

class QPrinter;
class QWebEngineProfile;
class QWebEngineView;

namespace nuvelo::desktop {

class DesktopDialogs;
class GuardedPage;
class OneTimeStore;

class PrintService final : public QObject {
  Q_OBJECT
 public:
  enum class Outcome { Printed, Cancelled, Failed };
  // `error` is empty unless the outcome is Failed.
  using Done = std::function<void(Outcome outcome, const QString& error)>;

  // All references must outlive the service.
  PrintService(QWebEngineProfile& profile, OneTimeStore& documents, DesktopDialogs& dialogs,
               std::filesystem::path dataDir);
  ~PrintService() override;

  // Queues `html`. `done` gets whether it was printed, the user cancelled the print dialog, or
  // it failed (with the reason); it is not called when `context` is gone by then.
  void print(const QString& html, QObject* context, Done done);

 private:
  struct Job {
    QString html;
    QPointer<QObject> context;
    Done done;
  };
  void startNext();
  void finish(Outcome outcome, const QString& error = {});

  QWebEngineProfile& profile_;
  OneTimeStore& documents_;
  DesktopDialogs& dialogs_;
  std::filesystem::path dataDir_;
  std::deque<Job> queue_;
  // The running job's hidden page, view and printer.
  std::unique_ptr<GuardedPage> page_;
  std::unique_ptr<QWebEngineView> view_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace nuvelo::desktop
