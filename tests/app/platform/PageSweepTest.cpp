// Every registered page in spoiled program folders: opened as the program opens it, then every enabled
// button, option and check box pressed in turn. Nothing may end the program, every failure must reach the
// operator naming a file, and no file may change but one an action wrote whole.
#include "App.h"
#include "store/FileError.h"
#include "store/MemberLine.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

const std::vector<std::string> Cfg = {"W1OP", "0123V", "OP NAME", "1 MAIN ST", "01-05-2007", "", "FTdx5000",
                                      "com3", "03-04-1999", "None", "57600", "", ""};

std::vector<std::string> MemberFiles()
{
    std::vector<std::string> names;
    for (int n = 1; n <= 5; ++n) names.push_back(MemberFileName(n));
    return names;
}

std::string ManyLines()
{
    std::string bytes;
    for (std::size_t i = 0; i <= MaxLines; ++i) bytes += "W" + std::to_string(i) + "\r\n";
    return bytes;
}

// A folder as the program would find it, then spoiled; gives the names it spoiled.
struct SpoiledFolder {
    const char* what;
    std::function<std::vector<std::string>(const TempFolder&)> spoil;
    bool configMayBeSaved = false;  // ZELK.CFG reads, so the configuration page's SAVE may replace it whole
    bool failsToRead = true;        // some page must say that a spoiled file could not be read
};

std::vector<std::string> MakeFolders(const TempFolder& f, const std::vector<std::string>& names)
{
    for (const std::string& n : names) {
        std::filesystem::remove(f.File(n));
        std::filesystem::create_directory(f.File(n));
    }
    return names;
}
std::vector<std::string> WriteAll(const TempFolder& f, const std::vector<std::string>& names, const std::string& bytes)
{
    for (const std::string& n : names) f.Write(n, bytes);
    return names;
}

const std::vector<SpoiledFolder>& Folders()
{
    static const std::vector<SpoiledFolder> folders = {
        {"ZELK.CFG a folder", [](const TempFolder& f) { return MakeFolders(f, {"ZELK.CFG"}); }},
        {"ZELK.CFG of more than 20000 lines", [](const TempFolder& f) { return WriteAll(f, {"ZELK.CFG"}, ManyLines()); }},
        {"ZELK.CFG of NUL bytes", [](const TempFolder& f) { return WriteAll(f, {"ZELK.CFG"}, std::string(4000, '\0')); },
         true, false},
        {"member files that are folders", [](const TempFolder& f) { return MakeFolders(f, MemberFiles()); }},
        {"member files of more than 20000 lines", [](const TempFolder& f) { return WriteAll(f, MemberFiles(), ManyLines()); }},
        {"member files that cannot be read",
         [](const TempFolder& f) {
             for (const std::string& n : MemberFiles()) ::chmod(f.File(n).c_str(), 0);
             return MemberFiles();
         }},
        // The operator's own member file (W1OP): one such file is enough to reach every scan, five would
        // only multiply the time.
        {"a member file of one line of 1 MB",
         [](const TempFolder& f) { return WriteAll(f, {MemberFileName(4)}, std::string(1 << 20, 'W')); }},
        {"an empty program folder", [](const TempFolder&) { return std::vector<std::string>{}; }, false, false},
    };
    return folders;
}

// The folder as the table makes it, whatever was in it; gives the names it spoiled.
std::vector<std::string> Prepare(const TempFolder& f, const SpoiledFolder& s)
{
    for (const std::string& name : testkit::FolderNames(f.Path())) std::filesystem::remove_all(f.File(name));
    if (std::string(s.what) == "an empty program folder") return {};
    f.WriteLines("ZELK.CFG", Cfg);
    for (int n = 1; n <= 5; ++n)
        f.WriteLines(MemberFileName(n),
                     {MemberLineOf({.call = "W" + std::to_string(n) + "AB", .number = std::to_string(100 + n),
                                    .bands = {{2, "010224"}}, .notes = "NOTE"})});
    return s.spoil(f);
}

// Size, time and bytes (where they can be read) of every name in the folder; folders as such.
struct Entry {
    bool folder = false;
    off_t size = 0;
    long long mtime = 0;
    std::string bytes;
    bool operator==(const Entry&) const = default;
};
std::map<std::string, Entry> Snapshot(const std::string& path)
{
    std::map<std::string, Entry> out;
    for (const std::string& name : testkit::FolderNames(path)) {
        const std::string full = path + "/" + name;
        struct stat st {};
        if (::stat(full.c_str(), &st) != 0) continue;
        Entry e;
        e.folder = S_ISDIR(st.st_mode);
        e.size = st.st_size;
        e.mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        if (!e.folder) {
            if (FILE* file = std::fopen(full.c_str(), "rb")) {
                e.bytes.resize(static_cast<std::size_t>(st.st_size));
                e.bytes.resize(std::fread(e.bytes.data(), 1, e.bytes.size(), file));
                std::fclose(file);
            }
        }
        out[name] = std::move(e);
    }
    return out;
}

// The lines of a file in order of bytes: a sort may reorder them, nothing may lose or cut one.
std::vector<std::string> SortedLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A file the program wrote ends each line with CR LF and is not a leftover temporary.
bool WrittenWhole(const std::string& name, const Entry& e)
{
    if (name.find(".zelk-tmp-") != std::string::npos || name.find(".zelk-copy-") != std::string::npos) return false;
    if (e.folder) return true;
    const std::string& b = e.bytes;
    if (b.size() != static_cast<std::size_t>(e.size)) return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\n' && (i == 0 || b[i - 1] != '\r')) return false;
        if (b[i] == '\r' && (i + 1 == b.size() || b[i + 1] != '\n')) return false;
    }
    return b.empty() || b.back() == '\n';
}

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What went wrong in one folder, one line each.
struct Findings {
    std::vector<std::string> ended;       // an exception left the page's code
    std::vector<std::string> unexpected;  // reported, but not as a file's failure
    std::vector<std::string> nameless;    // a file's failure reported without the file
    std::vector<std::string> damaged;     // a file changed that should not have
    int namingSpoiled = 0;                // messages that named a spoiled file
};

std::string Where(const QString& page, const QString& button)
{
    return page.toStdString() + (button.isEmpty() ? std::string(" (opening)") : "." + button.toStdString());
}

// Opens every registered page in the folder and presses each of its enabled buttons in turn; the folder
// is made again after a page that changed it.
Findings Sweep(const TempFolder& folder, const SpoiledFolder& spoil)
{
    Findings found;
    std::vector<std::string> spoiled = Prepare(folder, spoil);
    testkit::Scripted scripted{};
    auto services = testkit::MakeScriptedServices(&scripted);
    services->serialPorts = std::make_unique<testkit::NoSerialPorts>();
    App app(folder.Path(), std::move(services));
    auto open = [&](const QString& name, const QString& button) -> Page* {
        try {
            return app.forms().Show(name);
        } catch (const std::exception& e) {
            found.ended.push_back(Where(name, button) + ": " + e.what());
        } catch (...) {
            found.ended.push_back(Where(name, button) + ": not a std::exception");
        }
        return nullptr;
    };
    const auto isSpoiled = [&](const std::string& name) {
        return std::find(spoiled.begin(), spoiled.end(), name) != spoiled.end();
    };
    for (const QString& name : app.forms().Registered()) {
        const auto before = Snapshot(folder.Path());
        const std::size_t firstMessage = scripted.messages->shown.size();
        QPointer<Page> page = open(name, {});
        QStringList buttons;
        if (page)
            for (auto* b : page->findChildren<QAbstractButton*>())
                if (b->isEnabled() && b->isVisibleTo(page) && !b->objectName().isEmpty()) buttons << b->objectName();
        for (const QString& buttonName : buttons) {
            if (!page) page = open(name, buttonName);
            auto* b = page ? page->findChild<QAbstractButton*>(buttonName) : nullptr;
            if (!b || !b->isEnabled() || !b->isVisibleTo(page)) continue;
            try {
                b->click();
            } catch (const std::exception& e) {
                found.ended.push_back(Where(name, buttonName) + ": " + e.what());
            } catch (...) {
                found.ended.push_back(Where(name, buttonName) + ": not a std::exception");
            }
            Settle();
        }
        for (Page* p : app.forms().OpenPages()) {
            app.forms().Forget(p);
            delete p;
        }
        Settle();

        const std::string who = name.toStdString() + ": ";
        for (std::size_t i = firstMessage; i < scripted.messages->shown.size(); ++i) {
            const std::string text = scripted.messages->shown[i].text.toStdString();
            if (text.find("unexpected error") != std::string::npos) found.unexpected.push_back(who + text);
            for (const char* kind : {"File not found", "Path not found", "Input past end of file", "File holds more than",
                                     "File could not be read", "File could not be written"})
                if (text.find(kind) != std::string::npos && text.find(": /") == std::string::npos)
                    found.nameless.push_back(who + text);
            for (const std::string& sp : spoiled)
                if (text.find(folder.File(sp)) != std::string::npos) {
                    ++found.namingSpoiled;
                    break;
                }
        }
        const auto after = Snapshot(folder.Path());
        for (const auto& [file, entry] : after) {
            auto was = before.find(file);
            if (was != before.end() && was->second == entry) continue;
            // A spoiled file may be written again only with every line it held (a sort), or, when it can be
            // read, by the configuration page's SAVE.
            const bool mayRewrite =
                !isSpoiled(file) || (spoil.configMayBeSaved && file == "ZELK.CFG") ||
                (was != before.end() && !was->second.folder && SortedLines(was->second.bytes) == SortedLines(entry.bytes));
            if (!mayRewrite || !WrittenWhole(file, entry)) found.damaged.push_back(who + file + " changed");
        }
        for (const auto& [file, entry] : before)
            if (!after.count(file) && isSpoiled(file)) found.damaged.push_back(who + file + " removed");
        if (after != before) spoiled = Prepare(folder, spoil);
    }
    return found;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += "\n    " + l;
    return out;
}

// Runs in the unprivileged child, where a file without read permission cannot be read.
TEST(PageSweep, NoPageEndsTheProgramInASpoiledFolder)
{
    if (testkit::RanInChildProcess()) return;
    // A backup goes to the home folder by default: keep it inside the test's folders.
    TempFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.Path()));

    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<std::string> paths{home.Path()};
    for (std::size_t i = 0; i < Folders().size(); ++i) {
        folders.push_back(std::make_unique<TempFolder>());
        paths.push_back(folders.back()->Path());
    }
    testkit::GiveToUnprivilegedUser(paths);
    testkit::DropPrivileges();

    for (std::size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(Folders()[i].what);
        const Findings f = Sweep(*folders[i], Folders()[i]);
        EXPECT_TRUE(f.ended.empty()) << "ended the program:" << Lines(f.ended);
        EXPECT_TRUE(f.unexpected.empty()) << "unexpected errors:" << Lines(f.unexpected);
        EXPECT_TRUE(f.nameless.empty()) << "failures without their file:" << Lines(f.nameless);
        EXPECT_TRUE(f.damaged.empty()) << "files changed:" << Lines(f.damaged);
        if (Folders()[i].failsToRead) {
            EXPECT_GT(f.namingSpoiled, 0) << "no message named a spoiled file";
        }
    }
    qputenv("HOME", oldHome);
}

}  // namespace
