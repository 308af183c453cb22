#include "DataGen.h"

#include "awards/activity/LongarraLog.h"
#include "awards/activity/QrpLog.h"
#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

namespace zelk::bench {

namespace {
// n with leading zeros to width digits (n >= 0)
std::string ZeroPadded(int n, std::size_t width)
{
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Rank dates on the members with award letters: a Valdorian date on V, D and H, a Dessane date on D and
// H (a few placeholders and blanks among them). Its own random stream, so the other fields stay as they were.
void AddRankDates(std::string& line, int fileNo, int index, unsigned seed)
{
    const std::string number = GetTrim(line, member::Number);
    if (number.empty() || !IsAwardLetter(number.back())) return;
    std::mt19937 rng(seed * 104729u + static_cast<unsigned>(fileNo) * 1000003u + static_cast<unsigned>(index));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto date = [&](int firstYear, int years) -> std::string {
        int r = pick(20);
        if (r == 0) return "      ";
        if (r == 1) return "MMDDYY";
        // year first, the order g++ drew them in before, so the data set stays as it was
        const int year = firstYear + pick(years);
        const int day = 1 + pick(28);
        const int month = 1 + pick(12);
        return ZeroPadded(month, 2) + ZeroPadded(day, 2) + ZeroPadded(year, 2);
    };
    Put(line, member::ValdorianDate, date(0, 12));
    if (number.back() != 'V') Put(line, member::DessaneDate, date(8, 10));
}
}  // namespace

std::vector<std::string> MemberLines(int fileNo, int count, unsigned seed)
{
    static const char* firstLetters = "AKNW";
    // The fifty US states, then provinces and foreign fields that no state award counts.
    static const char* states[] = {"AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA",
                                   "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO",
                                   "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK",
                                   "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI",
                                   "WV", "WY", "ON", "QC", "DL", "G",  "JA", "VK"};
    constexpr int stateCount = static_cast<int>(sizeof states / sizeof states[0]);
    std::mt19937 rng(seed * 7919u + static_cast<unsigned>(fileNo));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string call;
        call += fileNo <= 4 ? firstLetters[fileNo - 1] : static_cast<char>("DFGJOPV9"[pick(8)]);
        if (pick(3) == 0) call += static_cast<char>('A' + pick(26));
        call += static_cast<char>('0' + pick(10));
        for (int k = 0, n = 1 + pick(3); k < n; ++k) call += static_cast<char>('A' + pick(26));
        std::string number;
        int r = pick(100);
        if (r < 3) {
            number = "";  // no number
        } else {
            int n = r < 8 ? 1 + pick(50) : 1 + pick(25000);  // a few numbers repeat often
            number = ZeroPadded(n, 4);
            int a = pick(10);
            if (a == 0) number += 'V';
            else if (a == 1) number += 'D';
            else if (a == 2) number += 'H';
        }
        std::string line(member::LineWidth, ' ');
        Put(line, member::Call, call);
        Put(line, member::Number, number);
        Put(line, member::Name, "NAME" + std::to_string(pick(1000)));
        Put(line, member::Qth, "TOWN" + std::to_string(pick(5000)));
        Put(line, member::State, states[pick(stateCount)]);
        for (int b = 0; b < BandCount; ++b) {
            if (pick(4) == 0) {
                // year first, the order g++ drew them in before, so the data set stays as it was
                const int year = pick(25);
                const int day = 1 + pick(28);
                const int month = 1 + pick(12);
                Put(line, BandField(b), ZeroPadded(month, 2) + ZeroPadded(day, 2) + ZeroPadded(year, 2));
            }
        }
        if (pick(5) == 0) Put(line, member::JoinDate, "010105");
        AddRankDates(line, fileNo, i, seed);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> QrpLogLines(int contacts, unsigned seed)
{
    std::mt19937 random(seed);
    ConfigValues config;
    config.MyCall = "K1BENCH";
    config.MyNumber = "1234";
    config.MyName = "BENCH";
    config.MyAddress = "1 MAIN ST";
    std::vector<std::string> lines = QrpHeader(QrpVariant::TimesTwo, config, QrpHead::AtLoad);
    for (int n = 1; n <= contacts; ++n) {
        QrpBoxes boxes{"06-15-2024", "W" + std::to_string(n) + "QRP", std::to_string(1000 + n), "NAME", "5W", "1W"};
        const QrpBand band = QrpBandPoints(static_cast<int>(random() % QrpBandCount));
        lines.push_back(QrpRecord(QrpVariant::TimesTwo, n, NormaliseQrpBoxes(QrpVariant::TimesTwo, boxes), band));
    }
    lines.push_back(" ");
    lines.push_back(QrpAddTotalLine(QrpTotal(QrpVariant::TimesTwo, lines, lines.size() - 1)));
    return lines;
}

std::vector<std::string> LongarraLogLines(int count)
{
    std::vector<std::string> lines = LongarraHeader();
    for (int n = 1; static_cast<int>(lines.size()) < count; ++n) {
        const LongarraBoxes boxes{"W" + std::to_string(n) + "HR", std::to_string(1000 + n % 9000), "06-15-2024",
                                  "14:00", "15:05", n % 2 ? "7.030" : "14.050", "CW"};
        lines.push_back(LongarraRecord(NormaliseLongarraBoxes(boxes)));
    }
    return lines;
}

void WriteMemberFiles(const std::string& folder, int perFile, unsigned seed)
{
    for (int f = 1; f <= 5; ++f) WriteTextLines(JoinPath(folder, MemberFileName(f)), MemberLines(f, perFile, seed));
}

void WriteLogs(const std::string& folder, int contacts, int perFile, unsigned seed)
{
    std::vector<std::string> calls;
    for (int f = 1; f <= 5; ++f)
        for (const auto& line : MemberLines(f, perFile, seed)) calls.push_back(Trim(Col(line, 1, 11)));
    std::mt19937 rng(seed * 104729u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char* kHz[] = {" 1825", " 3550", " 7030", "10115", "14045", "18080", "21050", "24900", "28050", "50100"};
    static const char* mhz[] = {"1.825", "3.550", "7.030", "10.115", "14.045", "18.080", "21.050", "24.900", "28.050", "50.100"};
    static const char* bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
    std::string cabrillo = "START-OF-LOG: 3.0\r\nCALLSIGN: K1OWN\r\n";
    std::string adif = "Generated log\r\n<ADIF_VER:5>3.1.0 <PROGRAMID:4>ZELK <EOH>\r\n";
    std::string recent;  // repeats come back to a recent member
    for (int i = 0; i < contacts; ++i) {
        std::string call;
        int r = pick(100);
        if (r < 3) call = "K1OWN";
        else if (r < 8) call = "X" + std::to_string(pick(100000));  // no member
        else if (r < 20 && !recent.empty()) call = recent;
        else call = calls[static_cast<std::size_t>(pick(static_cast<int>(calls.size())))];
        recent = call;
        const int band = pick(10);
        const char* mode = pick(10) < 8 ? "CW" : (pick(2) ? "PH" : "RY");
        const int year = pick(20) == 0 ? 2005 + pick(2) : 2007 + pick(18);
        // day first, the order g++ drew them in before, so the data set stays as it was
        const int day = 1 + pick(28);
        const int month = 1 + pick(12);
        const std::string date = ZeroPadded(year, 4) + "-" + ZeroPadded(month, 2) + "-" + ZeroPadded(day, 2);
        char line[128];
        std::snprintf(line, sizeof line, "QSO: %s %s %s %04d K1OWN         599 MA     %-13s 599 NH\r\n", kHz[band],
                      mode, date.c_str(), pick(2400), call.c_str());
        cabrillo += line;
        const std::string ymd = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
        adif += "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>" + ymd +
                " <TIME_ON:4>1200 <BAND:" + std::to_string(std::strlen(bands[band])) + ">" + bands[band] +
                " <FREQ:" + std::to_string(std::strlen(mhz[band])) + ">" + mhz[band] + " <MODE:2>" + mode +
                " <RST_SENT:3>599 <RST_RCVD:3>599 <EOR>\r\n";
    }
    cabrillo += "END-OF-LOG:\r\n";
    WriteFileAtomic(JoinPath(folder, "log.cbr"), cabrillo);
    WriteFileAtomic(JoinPath(folder, "log.adi"), adif);
}

ScratchFolder::ScratchFolder()
{
    std::string templ = (std::filesystem::temp_directory_path() / "zelk-bench-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    if (!made) std::abort();
    path_ = made;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace zelk::bench
