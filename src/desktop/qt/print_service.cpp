#include "desktop/qt/print_service.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineView>

#include "desktop/qt/app_origin.h"
#include "desktop/qt/desktop_dialogs.h"
#include "desktop/qt/guarded_page.h"
#include "desktop/qt/one_time_store.h"
#include "service/database_files.h"

namespace nuvelo::desktop {

namespace {

// A4 portrait with 14 mm above and below and 16 mm at the sides, whatever the system's locale
// would pick: what the dialog offers first and what a PDF gets unless the user chose otherwise.
QPageLayout documentLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(16, 14, 16, 14),
                     QPageLayout::Millimeter);
}

}  // namespace

PrintService::PrintService(QWebEngineProfile& profile, OneTimeStore& documents,
                           DesktopDialogs& dialogs, std::filesystem::path dataDir)
    : profile_(profile), documents_(documents), dialogs_(dialogs), dataDir_(std::move(dataDir)) {}

PrintService::~PrintService() {
  view_.reset();
  page_.reset();
}

void PrintService::print(const QString& html, QObject* context, Done done) {
  queue_.push_back({html, context, std::move(done)});
  if (queue_.size() == 1) startNext();
}

void PrintService::startNext() {
  if (queue_.empty()) return;
  const QString id = documents_.put(
      std::make_shared<const SharedReply>(queue_.front().html.toUtf8().toStdString()));
  page_ = std::make_unique<GuardedPage>(&profile_, QStringLiteral("print"));
  view_ = std::make_unique<QWebEngineView>();
  view_->setPage(page_.get());
  connect(page_.get(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (!ok) {
      return finish(Outcome::Failed,
                    QStringLiteral("The document could not be prepared for printing"));
    }
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageLayout(documentLayout());
    if (!dialogs_.choosePrinter(*printer_)) return finish(Outcome::Cancelled);
    const QString file = printer_->outputFileName();
    if (!file.isEmpty() &&
        service::namesWorkspaceFile(dataDir_, std::filesystem::path(file.toStdU16String()))) {
      return finish(Outcome::Failed, QString::fromUtf8(service::kOutsideLiveDatabase));
    }
    const auto done = [this](bool printed) {
      if (printed) return finish(Outcome::Printed);
      finish(Outcome::Failed, QStringLiteral("The document could not be printed"));
    };
    // A PDF file is written by the engine itself, so its text stays text (searchable, readable
    // by screen readers and banks' systems); painting pages onto a PDF printer would turn every
    // page into a picture.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
      connect(page_.get(), &QWebEnginePage::pdfPrintingFinished, this,
              [done](const QString&, bool written) { done(written); });
      page_->printToPdf(printer_->outputFileName(), printer_->pageLayout(), printer_->pageRanges());
      return;
    }
    connect(view_.get(), &QWebEngineView::printFinished, this, done);
    view_->print(printer_.get());
  });
  page_->load(QUrl(QStringLiteral("app://localhost") + QLatin1String(kPrintPath) + id));
}

void PrintService::finish(Outcome outcome, const QString& error) {
  Job job = std::move(queue_.front());
  queue_.pop_front();
  // The page and view are released after this event: finish() runs inside their signals.
  if (view_) view_.release()->deleteLater();
  if (page_) page_.release()->deleteLater();
  printer_.reset();
  if (job.context) job.done(outcome, error);
  QTimer::singleShot(0, this, &PrintService::startNext);
}

}  // namespace nuvelo::desktop
