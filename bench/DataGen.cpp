/*
 * Builds a repeatable data set from seeded std::mt19937 streams. MemberLines builds the
 * fixed-width member lines, and helper steps add rank dates, portable calls and Canadian members,
 * each from its own stream so the base draws stay unchanged. WriteMemberFiles, WriteLogs and
 * WriteRosterLists all call MemberLines with the same file numbers, count and seed, so the logs
 * and roster lists name the callsigns of member files written with matching arguments. The log
 * generators build lines through the award modules' own record writers, the two table generators
 * build country-table items, and ScratchFolder supplies a temporary folder that is deleted at
 * destruction.
 */
#include "DataGen.h"

#include "awards/activity/LongarraLog.h"
#include "awards/activity/QrpLog.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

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
    // Pads but never truncates: ZeroPadded(7, 2) gives "07", ZeroPadded(123, 2) stays "123".
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Rank dates on the members with award letters: a Valdorian date on V, D and H, a Dessane date on D and
// H (a few placeholders and blanks among them). Its own random stream, so the other fields stay as they were.
void AddRankDates(std::string& line, int fileNo, int index, unsigned seed)
{
    const std::string number = GetTrim(line, member::Number);
    // Only members whose number ends in a character IsAwardLetter accepts get dates; an empty
    // number returns first, so back() is never called on an empty string.
    if (number.empty() || !IsAwardLetter(number.back())) return;
    // The seed mixes seed, file and line index, so each line has its own stream and the dates do
    // not depend on how many draws earlier lines used.
    std::mt19937 rng(seed * 104729u + static_cast<unsigned>(fileNo) * 1000003u + static_cast<unsigned>(index));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto date = [&](int firstYear, int years) -> std::string {
        // One draw in 20 gives six blanks and one in 20 the "MMDDYY" placeholder; the rest give a
        // real date, e.g. month 3, day 5, year 9 as "030509".
        int r = pick(20);
        if (r == 0) return "      ";
        if (r == 1) return "MMDDYY";
        // year first, the order g++ drew them in before, so the data set stays as it was
        const int year = firstYear + pick(years);
        const int day = 1 + pick(28);
        const int month = 1 + pick(12);
        return ZeroPadded(month, 2) + ZeroPadded(day, 2) + ZeroPadded(year, 2);
    };
    // Valdorian years run 00-11; the Dessane date (years 08-17) is added only when the number does
    // not end in 'V'.
    Put(line, member::ValdorianDate, date(0, 12));
    if (number.back() != 'V') Put(line, member::DessaneDate, date(8, 10));
}
// A share of portable calls: an area prefix before the home call ("VE3/K1ABC") that keeps the call in
// its member file, or a suffix after it ("K1ABC/P"). Its own random stream, so the other fields stay as
// they were.
void AddPortableCall(std::string& line, int fileNo, int index, unsigned seed)
{
    std::mt19937 rng(seed * 15485863u + static_cast<unsigned>(fileNo) * 7368787u + static_cast<unsigned>(index));
    // About one line in 25 becomes portable; the others return after this single draw.
    if (rng() % 25 != 0) return;
    // Indexed by fileNo - 1, so fileNo must be 1 to 5 here.
    static const char* areas[5][2] = {{"AL7/", "AH6/"}, {"KH6/", "KL7/"}, {"N1/", "NP4/"}, {"W1/", "W6/"}, {"VE3/", "DL1/"}};
    static const char* suffixes[] = {"/P", "/M", "/QRP", "/VE3"};
    const std::string call = GetTrim(line, member::Call);
    const std::string portable =
        rng() % 2 == 0 ? areas[fileNo - 1][rng() % 2] + call : call + suffixes[rng() % 4];
    // A portable call longer than the call field is dropped, and the line keeps its home call.
    if (portable.size() <= member::Call.width) Put(line, member::Call, portable);
}
// Canadian members of every province (a few with codes no province has) on every 40th line of member
// file 5, a third of them worked only before 09-01-2009. Its own random stream, so the other lines stay
// as they were.
void AddCanadianMembers(std::vector<std::string>& lines, unsigned seed)
{
    static const char* prefixes[] = {"VE", "VA", "VO", "VY", "CF", "XJ"};
    static const char* provinces[] = {"NS", "NL", "QC", "PE", "ON", "MB", "SK", "AB", "BC", "NB", "PQ", "NF"};
    std::mt19937 rng(seed * 15485863u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Indexes 39, 79, 119 and so on: the 40th, 80th, 120th line of the file.
    for (std::size_t i = 39; i < lines.size(); i += 40) {
        std::string& line = lines[i];
        // A prefix, one digit and one to three letters, e.g. "VE3ABC".
        std::string call = prefixes[pick(6)] + std::to_string(pick(10));
        for (int k = 0, n = 1 + pick(3); k < n; ++k) call += static_cast<char>('A' + pick(26));
        Put(line, member::Call, call);
        Put(line, member::State, provinces[pick(12)]);
        const bool early = pick(3) == 0;
        for (int b = 0; b < BandCount; ++b) {
            // Two bands in three are set to six blanks, overwriting any date the line already had.
            if (pick(3) != 0) {
                Put(line, BandField(b), "      ");
                continue;
            }
            const int year = early ? pick(10) : 9 + pick(16);
            // An early member's year is 00-09, and in year 09 the month is at most 8, so every
            // early date falls before September 2009; e.g. "082809" is the latest possible one.
            const int month = early && year == 9 ? 1 + pick(8) : 1 + pick(12);
            Put(line, BandField(b), ZeroPadded(month, 2) + ZeroPadded(1 + pick(28), 2) + ZeroPadded(year, 2));
        }
    }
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
    // Each file has its own stream from seed and file number, so file 3 is the same whether or not
    // files 1 and 2 were generated.
    std::mt19937 rng(seed * 7919u + static_cast<unsigned>(fileNo));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string call;
        // Files 1-4 begin their calls with A, K, N or W in turn; file 5 draws its first character
        // from eight others. An optional second letter (1 in 3), a digit and one to three letters
        // follow, e.g. "K5XY".
        call += fileNo <= 4 ? firstLetters[fileNo - 1] : static_cast<char>("DFGJOPV9"[pick(8)]);
        if (pick(3) == 0) call += static_cast<char>('A' + pick(26));
        call += static_cast<char>('0' + pick(10));
        for (int k = 0, n = 1 + pick(3); k < n; ++k) call += static_cast<char>('A' + pick(26));
        std::string number;
        int r = pick(100);
        if (r < 3) {
            number = "";  // no number
        } else {
            // r 3-7 (5%) draws from only 50 numbers, so those repeat; the rest draw from 25000.
            // Padding to 4 gives "0007", while 25000 keeps its five digits.
            int n = r < 8 ? 1 + pick(50) : 1 + pick(25000);  // a few numbers repeat often
            number = ZeroPadded(n, 4);
            // Three draws in ten append an award letter, V, D or H.
            int a = pick(10);
            if (a == 0) number += 'V';
            else if (a == 1) number += 'D';
            else if (a == 2) number += 'H';
        }
        // Starting from LineWidth blanks leaves every field not Put here blank.
        std::string line(member::LineWidth, ' ');
        Put(line, member::Call, call);
        Put(line, member::Number, number);
        Put(line, member::Name, "NAME" + std::to_string(pick(1000)));
        Put(line, member::Qth, "TOWN" + std::to_string(pick(5000)));
        Put(line, member::State, states[pick(stateCount)]);
        for (int b = 0; b < BandCount; ++b) {
            // Each band gets a date one time in four, with years 00-24.
            if (pick(4) == 0) {
                // year first, the order g++ drew them in before, so the data set stays as it was
                const int year = pick(25);
                const int day = 1 + pick(28);
                const int month = 1 + pick(12);
                Put(line, BandField(b), ZeroPadded(month, 2) + ZeroPadded(day, 2) + ZeroPadded(year, 2));
            }
        }
        if (pick(5) == 0) Put(line, member::JoinDate, "010105");
        // A tenth of the members give an age, taken from the line number so the draws above stay as they were.
        if (i % 10 == 3) Put(line, member::Age, ZeroPadded(8 + (i / 10) % 70, 2) + "-2005");
        AddRankDates(line, fileNo, i, seed);
        AddPortableCall(line, fileNo, i, seed);
        lines.push_back(std::move(line));
    }
    // Canadian lines replace lines of file 5 only after all of them are built, so the draws above
    // are the same for every file.
    if (fileNo == 5) AddCanadianMembers(lines, seed);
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
        // Calls are "W" plus the contact number plus "QRP", e.g. n = 12 gives "W12QRP" with number
        // "1012", so each call is distinct.
        QrpBoxes boxes{"06-15-2024", "W" + std::to_string(n) + "QRP", std::to_string(1000 + n), "NAME", "5W", "1W"};
        const QrpBand band = QrpBandPoints(static_cast<int>(random() % QrpBandCount));
        lines.push_back(QrpRecord(QrpVariant::TimesTwo, n, NormaliseQrpBoxes(QrpVariant::TimesTwo, boxes), band));
    }
    lines.push_back(" ");
    // The blank line is pushed first, and the total is computed from the lines as they stand, with
    // the blank line's index, before the total line itself is appended.
    lines.push_back(QrpAddTotalLine(QrpTotal(QrpVariant::TimesTwo, lines, lines.size() - 1)));
    return lines;
}

std::vector<std::string> LongarraLogLines(int count)
{
    std::vector<std::string> lines = LongarraHeader();
    // Header lines count toward the total; if count is not above the header's size, only the
    // header is returned.
    for (int n = 1; static_cast<int>(lines.size()) < count; ++n) {
        // Calls are distinct per n, but the number repeats every 9000 records (n = 1 and n = 9001
        // both give "1001"); odd n log 7.030, even n 14.050.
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
        // 3% of contacts are the own call, 5% a call no member has, 12% repeat the previous
        // contact's call (once there is one), and the rest are a random member.
        int r = pick(100);
        if (r < 3) call = "K1OWN";
        else if (r < 8) call = "X" + std::to_string(pick(100000));  // no member
        else if (r < 20 && !recent.empty()) call = recent;
        else call = calls[static_cast<std::size_t>(pick(static_cast<int>(calls.size())))];
        recent = call;
        const int band = pick(10);
        // 80% CW; otherwise a further coin gives PH or RY, so that coin is drawn only for non-CW
        // contacts.
        const char* mode = pick(10) < 8 ? "CW" : (pick(2) ? "PH" : "RY");
        // One contact in 20 is dated 2005-2006, the rest 2007-2024; the day is drawn before the
        // month.
        const int year = pick(20) == 0 ? 2005 + pick(2) : 2007 + pick(18);
        // day first, the order g++ drew them in before, so the data set stays as it was
        const int day = 1 + pick(28);
        const int month = 1 + pick(12);
        const std::string date = ZeroPadded(year, 4) + "-" + ZeroPadded(month, 2) + "-" + ZeroPadded(day, 2);
        char line[128];
        // The call is left-aligned in 13 characters and the time is a four-digit draw 0000-2399.
        std::snprintf(line, sizeof line, "QSO: %s %s %s %04d K1OWN         599 MA     %-13s 599 NH\r\n", kHz[band],
                      mode, date.c_str(), pick(2400), call.c_str());
        cabrillo += line;
        // "2012-03-07" becomes "20120307" for QSO_DATE.
        const std::string ymd = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
        // The ADIF length prefixes are taken from the strings themselves, e.g. "<BAND:3>40M"; MODE
        // is always 2 because CW, PH and RY all have two characters.
        adif += "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>" + ymd +
                " <TIME_ON:4>1200 <BAND:" + std::to_string(std::strlen(bands[band])) + ">" + bands[band] +
                " <FREQ:" + std::to_string(std::strlen(mhz[band])) + ">" + mhz[band] + " <MODE:2>" + mode +
                " <RST_SENT:3>599 <RST_RCVD:3>599 <EOR>\r\n";
    }
    cabrillo += "END-OF-LOG:\r\n";
    WriteFileAtomic(JoinPath(folder, "log.cbr"), cabrillo);
    WriteFileAtomic(JoinPath(folder, "log.adi"), adif);
}

namespace {
const char* const MonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// MMDDYY as DD-MON-YY or DD-MON-YYYY; "" for a blank or placeholder date.
std::string MonthNameDate(std::string_view mmddyy, bool fourDigitYear)
{
    // Blank and placeholder dates fail AllDigits and give ""; a month outside 1-12 also gives "",
    // while the day is not checked.
    if (!AllDigits(mmddyy)) return "";
    const int month = std::atoi(std::string(mmddyy.substr(0, 2)).c_str());
    if (month < 1 || month > 12) return "";
    // "031509" becomes "15-MAR-09", or "15-MAR-2009" with fourDigitYear.
    return std::string(mmddyy.substr(2, 2)) + "-" + MonthNames[month - 1] + "-" + (fourDigitYear ? "20" : "") +
           std::string(mmddyy.substr(4, 2));
}

// MMDDYY as M/D/YY.
std::string SlashDate(std::string_view mmddyy)
{
    if (!AllDigits(mmddyy)) return "";
    // Leading zeros of month and day are dropped: "031509" becomes "3/15/09"; the month is not
    // range-checked here.
    return std::to_string(std::atoi(std::string(mmddyy.substr(0, 2)).c_str())) + "/" +
           std::to_string(std::atoi(std::string(mmddyy.substr(2, 2)).c_str())) + "/" + std::string(mmddyy.substr(4, 2));
}
}  // namespace

void WriteRosterLists(const std::string& folder, int perFile, int newPerFile, unsigned seed)
{
    // The roster lists draw from a separate stream, so they never change the member lines that
    // MemberLines makes.
    std::mt19937 rng(seed * 15485863u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string data = "ZELKNR|CALL|NAME|CITY|STATE|A|B|C|JOINED|VALDORIAN|DESSANE|DESSX8|HALVERN|\r\n";
    std::string roster = "zelknr|call|name|city|state|lknr\r\n";
    std::string vald, dess, halv = "NR|CALL|NAME|X|X|X|DATE|\r\n";
    for (int f = 1; f <= 5; ++f) {
        std::vector<std::string> lines = MemberLines(f, perFile, seed);
        // New members: the same kind of lines under callsigns no file holds.
        for (const std::string& line : MemberLines(f, newPerFile, seed + 7)) {
            std::string added = line;
            Put(added, member::Call, Trim(Get(line, member::Call)) + "NEW");
            lines.push_back(std::move(added));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const std::string call = Trim(Get(line, member::Call));
            const std::string number = Trim(Get(line, member::Number));
            const std::string head = number + "|" + call + "|" + Trim(Get(line, member::Name)) + "|" +
                                     Trim(Get(line, member::Qth)) + "|" + Trim(Get(line, member::State));
            // Each line picks its year form once, and all its month-name dates in zelkdata.txt use
            // it.
            const bool four = pick(2) == 0;
            const std::string valdorian = Get(line, member::ValdorianDate), dessane = Get(line, member::DessaneDate);
            // One member in four carries its Dessane date as a Dx8 date and one in ten its
            // Valdorian date as a Halvern date; the rest get six blanks, which MonthNameDate turns
            // into "".
            const std::string x8 = pick(4) == 0 ? dessane : "      ";
            const std::string halvern = pick(10) == 0 ? valdorian : "      ";
            // The "||||" after STATE leaves the A, B and C columns empty before JOINED.
            std::string dataLine = head + "||||" + MonthNameDate(Get(line, member::JoinDate), four) + "|" +
                                   MonthNameDate(valdorian, four) + "|" + MonthNameDate(dessane, four) + "|" +
                                   MonthNameDate(x8, four) + "|" + MonthNameDate(halvern, four) + "|\r\n";
            // One line in 50 is written twice to both lists, each roster copy with its own random
            // last field.
            const int copies = pick(50) == 0 ? 2 : 1;
            for (int c = 0; c < copies; ++c) {
                data += dataLine;
                roster += head + "|" + std::to_string(pick(100000)) + "\r\n";
            }
            auto rankDate = [&](const std::string& mmddyy) { return pick(2) ? MonthNameDate(mmddyy, true) : SlashDate(mmddyy); };
            // Placeholder "MMDDYY" dates fail AllDigits and stay off the rank lists.
            if (!IsBlank(valdorian) && AllDigits(valdorian)) vald += head + "|x|" + rankDate(valdorian) + "|\r\n";
            if (!IsBlank(dessane) && AllDigits(dessane)) {
                std::string marker;
                // A quarter of the members with a Dx8 date get the NOTE marker in the Dessane
                // list.
                if (AllDigits(x8) && pick(4) == 0) marker = "NOTE *Dx8: " + MonthNameDate(x8, true);
                dess += head + "|x|" + rankDate(dessane) + "|" + marker + "\r\n";
            }
            if (AllDigits(halvern)) halv += head + "|x|" + rankDate(halvern) + "|\r\n";
            // i counts within each file, so a lowercase header line follows the 5000th, 10000th
            // and every further 5000th line of each file.
            if (i % 5000 == 4999) data += "zelknr|call|name|city|state|a|b|c|joined|v|d|x8|h|\r\n";
        }
    }
    WriteFileAtomic(JoinPath(folder, "zelkdata.txt"), data);
    WriteFileAtomic(JoinPath(folder, "zelklist.txt"), roster);
    WriteFileAtomic(JoinPath(folder, "valdorianlist.txt"), vald);
    WriteFileAtomic(JoinPath(folder, "dessanelist.txt"), dess);
    WriteFileAtomic(JoinPath(folder, "halvern.txt"), halv);
}

ScratchFolder::ScratchFolder()
{
    std::string templ = (std::filesystem::temp_directory_path() / "zelk-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer of templ in place and creates the folder; on
    // failure the process aborts.
    char* made = ::mkdtemp(templ.data());
    if (!made) std::abort();
    path_ = made;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> CountryTableItems(int entries, unsigned seed)
{
    std::mt19937 rng(seed * 7919u + 17u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::string firsts = "AKNWDFGJOPV9ACEHILMRSTUZ";
    std::vector<std::string> items;
    for (int e = 0; e < entries; ++e) {
        std::string item;
        for (int t = 0, n = 1 + pick(5); t < n; ++t) {
            std::string token(1, firsts[static_cast<std::size_t>(pick(static_cast<int>(firsts.size())))]);
            // The first eight entries have one-character tokens only, e.g. "K-W-<Country 3>";
            // later tokens are 1-3 characters, the second a digit half the time, e.g. "W5A-".
            const int length = e < 8 ? 1 : 1 + pick(3);
            for (int k = 1; k < length; ++k) token += static_cast<char>(k == 1 && pick(2) ? '0' + pick(10) : 'A' + pick(26));
            item += token + "-";
        }
        items.push_back(item + "<Country " + std::to_string(e + 1) + ">");
    }
    return items;
}

std::vector<std::string> PrefixTableItems(unsigned seed)
{
    std::mt19937 rng(seed * 104729u + 3u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::string firsts = "AKNWCDFGJOPVX9";
    const std::string seconds = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::string> starts;
    for (char f : firsts)
        for (char s : seconds) starts.push_back({f, s});
    std::vector<std::string> items;
    auto add = [&](const std::string& tokens) { items.push_back(tokens + "<Country " + std::to_string(items.size() + 1) + ">"); };
    for (std::size_t i = 0; i < starts.size();) {
        std::string tokens;
        // Each entry takes the next one start, or two starts one time in four, so every start
        // lands in exactly one entry; the last entry gets one start if only one is left.
        for (int n = pick(4) == 0 ? 2 : 1; n > 0 && i < starts.size(); --n) tokens += starts[i++] + "-";
        add(tokens);
        // An island or outpost inside this start: a letter, then its digit.
        const std::string& last = starts[i - 1];
        // starts[i - 1] is the entry's last start; when its second character is a letter, one time
        // in 12 an extra entry holds it plus a digit, e.g. "KH" gives "KH6-", and the numbering
        // stays consecutive.
        if (last[1] >= 'A' && last[1] <= 'Z' && pick(12) == 0) add(last + static_cast<char>('0' + pick(10)) + "-");
    }
    return items;
}

}  // namespace zelk::bench
