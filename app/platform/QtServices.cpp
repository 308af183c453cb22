/*
 * Implements the program's Services with Qt: modal message boxes, a line printer, the system
 * clock, a detached program launcher and the serial ports. The printer records its calls and plays
 * them back only in EndDoc, onto the default printer or, when there is none, into a new PDF file.
 * MakeQtServices puts the parts together, and PrintOutcomeText turns a PrintResult into the
 * operator's message.
 */
#include "platform/ProgramStyle.h"
#include "platform/QtText.h"
#include "platform/SerialPorts.h"
#include "platform/Services.h"
#include "platform/Vb.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <vector>

namespace zelk {

namespace {

// Each of the three calls goes through Ask and compares the button that closed the box with the
// one that means yes.
class QtMessages : public Messages {
public:
    void Show(const QString& text, Icon icon, const QString& title) override { Ask(text, icon, title, QMessageBox::Ok); }
    bool OkCancel(const QString& text, Icon icon, const QString& title) override
    {
        return Ask(text, icon, title, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
    bool YesNo(const QString& text, Icon icon, const QString& title) override
    {
        return Ask(text, icon, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

private:
    static QMessageBox::Icon ToQt(Icon icon)
    {
        switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Critical: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
        }
        return QMessageBox::NoIcon;
    }
    // The box lives only while it is shown; a page that closes meanwhile does not take it along.
    static int Ask(const QString& text, Icon icon, const QString& title, QMessageBox::StandardButtons buttons)
    {
        // The box lays its text out itself, and would break a path after its leading "/".
        QMessageBox box(ToQt(icon), title.isEmpty() ? QStringLiteral(" ") : title, PathBreaks(text), buttons);
        // Blocks input to every window of the program until the box is answered.
        box.setWindowModality(Qt::ApplicationModal);
        return box.exec();
    }
};

// SetFont, PrintLine and NewPage only queue operations; nothing reaches a device before EndDoc.
class QtLinePrinter : public LinePrinter {
public:
    explicit QtLinePrinter(QString pdfFolder) : pdfFolder_(std::move(pdfFolder)) {}

    void SetFont(const QString& name, double size, bool bold) override
    {
        ops_.push_back({Op::Font, {}, VbFont(name, size, bold)});
    }
    void PrintLine(const QString& text) override { ops_.push_back({Op::Line, text, {}}); }
    void NewPage() override { ops_.push_back({Op::Break, {}, {}}); }

    PrintResult EndDoc() override
    {
        std::vector<Op> ops;
        // Swapping empties ops_ before any painting, so the next document starts fresh even if
        // this one fails.
        ops.swap(ops_);
        PrintResult result;
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        std::unique_ptr<QPrinter> printer;
        // With no default printer the pages go to a PDF in pdfFolder_. result.pdfPath records it
        // so that PrintOutcomeText can say where they went.
        if (!info.isNull()) {
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        } else {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            result.pdfPath = NewPdfPath();
            printer->setOutputFileName(result.pdfPath);
        }
        printer->setDocName(QStringLiteral("ZELK"));
        QPainter painter;
        if (!painter.begin(printer.get())) {
            // The text depends on whether a PDF was being written, and the path is cleared so that
            // a failed result names no file.
            result.error = result.pdfPath.isEmpty() ? QStringLiteral("The printer could not be started.")
                                                    : QStringLiteral("The file %1 could not be written.").arg(result.pdfPath);
            result.pdfPath.clear();
            return result;
        }
        // A document that sets no font prints in Courier New at 12 points.
        QFont font = VbFont(QStringLiteral("Courier New"), 12);
        painter.setFont(font);
        // Measured in device pixels at the printer's resolution, the same units as the font
        // metrics taken on the printer below.
        const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
        double y = 0;
        for (const Op& op : ops) {
            if (op.kind == Op::Font) {
                painter.setFont(op.font);
            } else if (op.kind == Op::Break) {
                printer->newPage();
                y = 0;
            } else {
                // Metrics come from the painter's current font for each line, so a Font operation
                // changes the height of the lines after it.
                QFontMetricsF fm(painter.font(), printer.get());
                // A line that would pass the bottom starts a new page. The y > 0 test keeps a line
                // taller than the page from forcing a new page when it is already at the top.
                if (y + fm.height() > page.height() && y > 0) {
                    printer->newPage();
                    y = 0;
                }
                // drawText places the baseline, so the ascent is added to the line's top.
                painter.drawText(QPointF(0, y + fm.ascent()), op.text);
                y += fm.lineSpacing();
            }
        }
        // A failing end() means the pages may not have been finished, so the PDF path is dropped
        // as well.
        result.ok = painter.end();
        if (!result.ok) {
            result.error = QStringLiteral("The document could not be finished.");
            result.pdfPath.clear();
        }
        return result;
    }

private:
    struct Op {
        enum Kind { Line, Font, Break } kind;
        QString text;
        QFont font;
    };

    QString NewPdfPath() const
    {
        QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString base = QDir(pdfFolder_).filePath(QStringLiteral("ZELK-PRINT-%1").arg(stamp));
        QString path = base + QStringLiteral(".pdf");
        // If the name is taken, "-2", "-3" and so on go before ".pdf" until a free name turns up,
        // so two prints in the same second get two files.
        for (int n = 2; QFileInfo::exists(path); ++n) path = QStringLiteral("%1-%2.pdf").arg(base).arg(n);
        return path;
    }

    QString pdfFolder_;
    std::vector<Op> ops_;
};

class SystemClock : public Clock {
public:
    Date Today() override
    {
        QDate d = QDate::currentDate();
        return Date{d.year(), d.month(), d.day()};
    }
    QTime TimeOfDay() override { return QTime::currentTime(); }
};

class QtLauncher : public Launcher {
public:
    bool Start(const QString& program, const QString& workingFolder, QString* error) override
    {
        QProcess process;
        process.setProgram(program);
        process.setWorkingDirectory(workingFolder);
        // The started program runs on its own, independent of this QProcess object. On failure its
        // reason goes to error when one is given.
        if (process.startDetached()) return true;
        if (error) *error = process.errorString();
        return false;
    }
};

}  // namespace

std::unique_ptr<Services> MakeQtServices(const QString& pdfFolder)
{
    auto s = std::make_unique<Services>();
    s->messages = std::make_unique<QtMessages>();
    s->printer = std::make_unique<QtLinePrinter>(pdfFolder);
    s->clock = std::make_unique<SystemClock>();
    s->serialPorts = MakeQtSerialPorts();
    s->launcher = std::make_unique<QtLauncher>();
    return s;
}

// Failure is checked first, then a real printer's success, and otherwise the pages went to a PDF.
QString PrintOutcomeText(const PrintResult& result, const QString& successText)
{
    if (!result.ok) return QStringLiteral("Nothing was printed: %1").arg(result.error);
    if (result.pdfPath.isEmpty()) return successText;
    // Nothing went to a printer, so the success text would mislead.
    return QStringLiteral("No printer is set up: the pages were saved as %1").arg(result.pdfPath);
}

}  // namespace zelk
