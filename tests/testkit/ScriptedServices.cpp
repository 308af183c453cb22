#include "testkit/ScriptedServices.h"

#include "platform/SerialPorts.h"

namespace zelk::testkit {

void ScriptedMessages::Show(const QString& text, Icon icon, const QString& title)
{
    shown.push_back({Kind::Ok, text, icon, title});
}

bool ScriptedMessages::OkCancel(const QString& text, Icon icon, const QString& title)
{
    shown.push_back({Kind::OkCancel, text, icon, title});
    return Next();
}

bool ScriptedMessages::YesNo(const QString& text, Icon icon, const QString& title)
{
    shown.push_back({Kind::YesNo, text, icon, title});
    return Next();
}

bool ScriptedMessages::Next()
{
    // An empty queue answers true, so only the answers that must be false need to be scripted.
    if (answers.empty()) return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
}

std::unique_ptr<SerialPort> NoSerialPorts::Open(const std::string& comPort, const PortSetup&, PortError& error)
{
    // Every open fails with NoDevice, naming the requested port.
    error = {PortError::Kind::NoDevice, "no serial device " + comPort};
    return nullptr;
}

QStringList ScriptedMessages::Texts() const
{
    QStringList out;
    for (const auto& s : shown) out << s.text;
    return out;
}

void ScriptedPrinter::SetFont(const QString& name, double size, bool bold)
{
    font_ = name;
    size_ = size;
    bold_ = bold;
}

void ScriptedPrinter::PrintLine(const QString& text) { pending_.push_back({font_, size_, bold_, text}); }

PrintResult ScriptedPrinter::EndDoc()
{
    // As the real printer does, the next document starts afresh in Courier New 12, regular.
    font_ = QStringLiteral("Courier New");
    size_ = 12;
    bold_ = false;
    PrintResult r;
    // A failing document drops its pending lines and leaves lines and documents unchanged.
    if (fail) {
        pending_.clear();
        r.error = QStringLiteral("scripted failure");
        return r;
    }
    // Lines reach lines only when their document ends successfully.
    lines.insert(lines.end(), pending_.begin(), pending_.end());
    pending_.clear();
    ++documents;
    r.ok = true;
    return r;
}

bool ScriptedLauncher::Start(const QString& program, const QString& workingFolder, QString* error)
{
    if (fail) {
        if (error) *error = QStringLiteral("scripted failure");
        return false;
    }
    started.push_back({program, workingFolder});
    return true;
}

std::unique_ptr<Services> MakeScriptedServices(Scripted* out)
{
    auto s = std::make_unique<Services>();
    auto messages = std::make_unique<ScriptedMessages>();
    auto printer = std::make_unique<ScriptedPrinter>();
    auto clock = std::make_unique<FixedClock>();
    auto launcher = std::make_unique<ScriptedLauncher>();
    // Pointers are taken before the unique_ptrs move into Services; moving the owners leaves the
    // objects where they are. A null out skips this.
    if (out) *out = Scripted{messages.get(), printer.get(), clock.get(), launcher.get()};
    s->messages = std::move(messages);
    s->printer = std::move(printer);
    s->clock = std::move(clock);
    s->launcher = std::move(launcher);
    // Real Qt serial ports are used here, not NoSerialPorts.
    s->serialPorts = MakeQtSerialPorts();  // tests point ports at pseudo-terminals (ZELK_COM<N> or a path)
    return s;
}

}  // namespace zelk::testkit
