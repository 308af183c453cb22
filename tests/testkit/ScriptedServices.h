#pragma once
// Scripted stand-ins for the outside world: message boxes that answer as told and record what they
// showed, a printer that records fonts and lines, a clock fixed on a day.
#include "platform/Services.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

namespace zelk::testkit {

class ScriptedMessages : public Messages {
public:
    enum class Kind { Ok, OkCancel, YesNo };
    struct Shown {
        Kind kind;
        QString text;
        Icon icon;
        QString title;
    };

    void Show(const QString& text, Icon icon, const QString& title) override;
    bool OkCancel(const QString& text, Icon icon, const QString& title) override;
    bool YesNo(const QString& text, Icon icon, const QString& title) override;

    void Answer(bool answer) { answers.push_back(answer); }  // next question's answer (default: true)
    QStringList Texts() const;
    QString Last() const { return shown.empty() ? QString() : shown.back().text; }

    std::vector<Shown> shown;
    std::deque<bool> answers;

private:
    bool Next();
};

class ScriptedPrinter : public LinePrinter {
public:
    struct Line {
        QString font;
        double size;
        bool bold;
        QString text;
    };
    void SetFont(const QString& name, double size, bool bold) override;
    void PrintLine(const QString& text) override;
    void NewPage() override { ++pageBreaks; }
    PrintResult EndDoc() override;

    std::vector<Line> lines;  // every printed line with the font it was printed in
    int documents = 0;
    int pageBreaks = 0;
    bool fail = false;  // the next documents fail

private:
    QString font_ = QStringLiteral("Courier New");
    double size_ = 12;
    bool bold_ = false;
    std::vector<Line> pending_;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(Date d = {2024, 6, 15}) : today(d) {}
    Date Today() override { return today; }
    QTime TimeOfDay() override { return time; }
    Date today;
    QTime time{12, 0, 0};
};

// Records every start instead of running anything.
class ScriptedLauncher : public Launcher {
public:
    struct Started {
        QString program;
        QString workingFolder;
    };
    bool Start(const QString& program, const QString& workingFolder, QString* error) override;

    std::vector<Started> started;
    bool fail = false;  // the next starts fail
};

// No outside port: a reading asked for fails at once instead of waiting on a device of this machine.
class NoSerialPorts : public SerialPorts {
public:
    std::unique_ptr<SerialPort> Open(const std::string& comPort, const PortSetup& setup, PortError& error) override;
};

struct Scripted {
    ScriptedMessages* messages;
    ScriptedPrinter* printer;
    FixedClock* clock;
    ScriptedLauncher* launcher = nullptr;
};

// Scripted services; the raw pointers stay valid as long as the returned Services (or the App owning it).
std::unique_ptr<Services> MakeScriptedServices(Scripted* out);

}  // namespace zelk::testkit
