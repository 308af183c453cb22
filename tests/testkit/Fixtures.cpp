#include "testkit/Fixtures.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "platform/Page.h"

#include <QCoreApplication>
#include <QTest>

namespace zelk::testkit {

std::string MemberLineOf(const MemberFields& s)
{
    std::string line(s.width, ' ');
    Put(line, member::Call, s.call);
    Put(line, member::Number, s.number);
    Put(line, member::Name, s.name);
    Put(line, member::Qth, s.qth);
    Put(line, member::State, s.state);
    for (const auto& [band, date] : s.bands) Put(line, BandField(band), date);
    Put(line, member::Age, s.age);
    Put(line, member::Notes, s.notes);
    Put(line, member::ValdorianDate, s.valdorian);
    Put(line, member::DessaneDate, s.dessane);
    Put(line, member::JoinDate, s.joined);
    if (s.width >= 238) Put(line, member::DessaneX8Date, s.dessaneX8);
    if (s.width >= 244) Put(line, member::HalvernDate, s.halvern);
    line.resize(s.width, ' ');
    return line;
}

TempFolder::TempFolder() : path_(dir_.path().toStdString()) {}

std::string TempFolder::File(const std::string& name) const { return JoinPath(path_, name); }

void TempFolder::Write(const std::string& name, const std::string& bytes) const { WriteFileAtomic(File(name), bytes); }

void TempFolder::WriteLines(const std::string& name, const std::vector<std::string>& lines) const
{
    WriteTextLines(File(name), lines);
}

std::string TempFolder::Read(const std::string& name) const { return ReadWholeFile(File(name)); }

std::vector<std::string> TempFolder::ReadLines(const std::string& name) const { return ReadTextLines(File(name)); }

bool TempFolder::Exists(const std::string& name) const { return FileExists(File(name)); }

AppFixture::AppFixture() { app = std::make_unique<App>(folder.Path(), MakeScriptedServices(&scripted)); }

AppFixture::~AppFixture()
{
    app.reset();
    Settle();
}

QWidget* AppFixture::Window(const char* page) { return app->forms().Find(QString::fromLatin1(page)); }

void AppFixture::Click(const char* page, const char* button)
{
    auto* b = Control<QAbstractButton>(page, button);
    ASSERT_NE(b, nullptr) << page << "." << button;
    ASSERT_TRUE(b->isEnabled()) << page << "." << button << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void AppFixture::Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace zelk::testkit
