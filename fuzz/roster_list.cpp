// The club's roster lists, as any server, editor or download may have left them. The first byte says
// which reader takes the rest: 0 the roster data list (zelkdata.txt), 1 the roster list (zelklist.txt),
// 2, 3 and 4 the Valdorian, Dessane and Halvern rank-date lists. A plain reading written here turns the
// bytes into lines (each line UTF-8 or Windows-1252 by its own bytes) and each line into its fields, or a
// refusal with its reason; the reader's fields, the lines it counts as skipped (by reason) and as having
// stored a "?" for a lost character, and the member files it leaves must be those of the plain reading
// merged by the plain procedure: a search from the top for every line.
#include "Check.h"
#include "PlainText.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "import/RankDates.h"
#include "import/RosterData.h"
#include "import/RosterList.h"
#include "import/Skipped.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace zelk;

namespace {

const std::string& Folder() { return fuzz::ScratchFolder(); }

// ---- The bytes as lines ----

// The Windows-1252 byte of a code point, -1 for one the code page lacks.
UNTRACED int Cp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    static const char16_t High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int k = 0; k < 32; ++k)
        if (High[k] != 0 && High[k] == cp) return 0x80 + k;
    return -1;
}

// Every letter the code page lacks that has a plain letter, each followed by that letter: from the Unicode
// database, the letter's base with each of its marks joined on in turn where the code page has the
// result (so two marks may leave one: a u with diaeresis and acute is u-umlaut); then the letters with
// no decomposition a reader still reads plain.
const char32_t PlainLetters[] =
    U"ĀAāaĂAăaĄAąaĆCćcĈCĉcĊCċcČCčcĎDďdĒEēeĔEĕeĖEėeĘEęeĚEěeĜGĝgĞGğgĠGġgĢGģgĤHĥhĨIĩiĪIīi"
    U"ĬIĭiĮIįiİIĴJĵjĶKķkĹLĺlĻLļlĽLľlŃNńnŅNņnŇNňnŌOōoŎOŏoŐOőoŔRŕrŖRŗrŘRřrŚSśsŜSŝsŞSşsŢT"
    U"ţtŤTťtŨUũuŪUūuŬUŭuŮUůuŰUűuŲUųuŴWŵwŶYŷyŹZźzŻZżzƠOơoƯUưuǍAǎaǏIǐiǑOǒoǓUǔuǕÜǖüǗÜǘüǙÜ"
    U"ǚüǛÜǜüǞÄǟäǠAǡaǢÆǣæǦGǧgǨKǩkǪOǫoǬOǭoǰjǴGǵgǸNǹnǺÅǻåǼÆǽæǾØǿøȀAȁaȂAȃaȄEȅeȆEȇeȈIȉiȊIȋi"
    U"ȌOȍoȎOȏoȐRȑrȒRȓrȔUȕuȖUȗuȘSșsȚTțtȞHȟhȦAȧaȨEȩeȪÖȫöȬÕȭõȮOȯoȰOȱoȲYȳyḀAḁaḂBḃbḄBḅbḆBḇb"
    U"ḈÇḉçḊDḋdḌDḍdḎDḏdḐDḑdḒDḓdḔÈḕèḖÉḗéḘEḙeḚEḛeḜEḝeḞFḟfḠGḡgḢHḣhḤHḥhḦHḧhḨHḩhḪHḫhḬIḭiḮÏḯï"
    U"ḰKḱkḲKḳkḴKḵkḶLḷlḸLḹlḺLḻlḼLḽlḾMḿmṀMṁmṂMṃmṄNṅnṆNṇnṈNṉnṊNṋnṌÕṍõṎÕṏõṐÒṑòṒÓṓóṔPṕpṖPṗp"
    U"ṘRṙrṚRṛrṜRṝrṞRṟrṠSṡsṢSṣsṤSṥsṦŠṧšṨSṩsṪTṫtṬTṭtṮTṯtṰTṱtṲUṳuṴUṵuṶUṷuṸÚṹúṺÜṻüṼVṽvṾVṿv"
    U"ẀWẁwẂWẃwẄWẅwẆWẇwẈWẉwẊXẋxẌXẍxẎYẏyẐZẑzẒZẓzẔZẕzẖhẗtẘwẙyẠAạaẢAảaẤÂấâẦÂầâẨÂẩâẪÂẫâẬÂậâ"
    U"ẮÁắáẰÀằàẲAẳaẴÃẵãẶAặaẸEẹeẺEẻeẼEẽeẾÊếêỀÊềêỂÊểêỄÊễêỆÊệêỈIỉiỊIịiỌOọoỎOỏoỐÔốôỒÔồôỔÔổô"
    U"ỖÔỗôỘÔộôỚÓớóỜÒờòỞOởoỠÕỡõỢOợoỤUụuỦUủuỨÚứúỪÙừùỬUửuỮUữuỰUựuỲYỳyỴYỵyỶYỷyỸYỹyKKÅÅŁLłl"
    U"ĐDđdĦHħhıiŦTŧt";
// A letter, a combining mark after it and the letter of the code page the two make.
const char32_t Joined[] =
    U"A\u0300\u00C0A\u0301\u00C1A\u0302\u00C2A\u0303\u00C3A\u0308\u00C4A\u030A\u00C5C\u0327\u00C7E\u0300\u00C8"
    U"E\u0301\u00C9E\u0302\u00CAE\u0308\u00CBI\u0300\u00CCI\u0301\u00CDI\u0302\u00CEI\u0308\u00CFN\u0303\u00D1"
    U"O\u0300\u00D2O\u0301\u00D3O\u0302\u00D4O\u0303\u00D5O\u0308\u00D6U\u0300\u00D9U\u0301\u00DAU\u0302\u00DB"
    U"U\u0308\u00DCY\u0301\u00DDa\u0300\u00E0a\u0301\u00E1a\u0302\u00E2a\u0303\u00E3a\u0308\u00E4a\u030A\u00E5"
    U"c\u0327\u00E7e\u0300\u00E8e\u0301\u00E9e\u0302\u00EAe\u0308\u00EBi\u0300\u00ECi\u0301\u00EDi\u0302\u00EE"
    U"i\u0308\u00EFn\u0303\u00F1o\u0300\u00F2o\u0301\u00F3o\u0302\u00F4o\u0303\u00F5o\u0308\u00F6u\u0300\u00F9"
    U"u\u0301\u00FAu\u0302\u00FBu\u0308\u00FCy\u0301\u00FDy\u0308\u00FFS\u030C\u0160s\u030C\u0161Y\u0308\u0178"
    U"Z\u030C\u017Dz\u030C\u017E";

// One line as the readers take it: a UTF-8 byte-order mark at its start off; then, when the rest is
// valid UTF-8, each character as its code-page byte, else its plain letter, else "?" (its place noted in
// lostAt), a combining mark joining the byte before it where Joined has the pair and dropped otherwise;
// any other line as it is.
UNTRACED std::string PlainLineText(std::string_view line, std::vector<std::size_t>& lostAt)
{
    lostAt.clear();
    const bool bom = line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom) line.remove_prefix(3);
    std::vector<char32_t> cps;
    for (std::size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        std::size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > line.size()) return std::string(line);
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(line[i + k]);
            if ((c & 0xC0) != 0x80) return std::string(line);
            cp = cp << 6 | (c & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::string(line);
        cps.push_back(cp);
        i += n;
    }
    std::string out;
    for (char32_t cp : cps) {
        if (Cp1252(cp) >= 0) {
            out += static_cast<char>(Cp1252(cp));
            continue;
        }
        if (cp >= 0x300 && cp <= 0x36F) {
            for (std::size_t k = 0; k + 2 < std::size(Joined) && !out.empty(); k += 3)
                if (static_cast<char>(Cp1252(Joined[k])) == out.back() && Joined[k + 1] == cp) {
                    out.back() = static_cast<char>(Cp1252(Joined[k + 2]));
                    break;
                }
            continue;
        }
        bool plain = false;
        for (std::size_t k = 0; k + 1 < std::size(PlainLetters) && !plain; k += 2)
            if (PlainLetters[k] == cp) {
                out += static_cast<char>(Cp1252(PlainLetters[k + 1]));
                plain = true;
            }
        if (plain) continue;
        lostAt.push_back(out.size());
        out += '?';
    }
    return out;
}

// A list's lines, each read on its own, and where each lost a character.
struct PlainList {
    std::vector<std::string> lines;
    std::vector<std::vector<std::size_t>> lostAt;
};
UNTRACED PlainList PlainListLines(std::string_view bytes)
{
    PlainList list;
    for (std::string_view line : fuzz::PlainLines(bytes)) {
        list.lostAt.emplace_back();
        list.lines.push_back(PlainLineText(line, list.lostAt.back()));
    }
    return list;
}
// The line with "#" for every lost character's "?": both mean nothing to any list rule.
UNTRACED std::string Marked(std::string line, const std::vector<std::size_t>& lostAt)
{
    for (std::size_t k : lostAt) line[k] = '#';
    return line;
}

// ---- One line's fields ----

UNTRACED std::string Upper(std::string_view s) { return fuzz::PlainUpper(s); }

// Positions (1-based) of the first `most` bars among characters 1-200.
UNTRACED std::vector<std::size_t> Bars(std::string_view line, std::size_t most)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < line.size() && i < 200 && at.size() < most; ++i)
        if (line[i] == '|') at.push_back(i + 1);
    return at;
}
UNTRACED std::string Field(std::string_view line, const std::vector<std::size_t>& bars, std::size_t k)
{
    const std::size_t from = k == 1 ? 0 : bars[k - 2];
    return std::string(line.substr(from, bars[k - 1] - 1 - from));
}

// Why a line with too few bars is passed over: nothing for a line of blanks and bars only.
UNTRACED std::string BarsReason(std::string_view line)
{
    bool blank = true;
    for (char c : line) blank = blank && (c == ' ' || c == '|');
    if (blank) return "";
    return line.size() > 200 ? "too long" : "with too few bars";
}
UNTRACED bool ControlBytes(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// The callsign field: blanks and non-breaking spaces off both ends, one inside a blank; then Ø or ø among
// characters 1-11 becomes 0.
UNTRACED std::string CallOf(std::string field)
{
    auto blank = [](char c) { return c == ' ' || c == '\xA0'; };
    while (!field.empty() && blank(field.front())) field.erase(0, 1);
    while (!field.empty() && blank(field.back())) field.pop_back();
    for (char& c : field)
        if (c == '\xA0') c = ' ';
    for (std::size_t i = 0; i < 11 && i < field.size(); ++i)
        if (field[i] == '\xD8' || field[i] == '\xF8') field[i] = '0';
    return field;
}
// Why a call as kept (cut, maybe padded) names no member: all blank, or a blank before its last character.
UNTRACED std::string NoCall(const std::string& kept)
{
    std::string call = kept;
    while (!call.empty() && call.back() == ' ') call.pop_back();
    if (call.empty()) return "with no call";
    if (call.find(' ') != std::string::npos) return "with a blank inside the call";
    return "";
}
// The text before the first of cuts among characters 1-30, or all of it.
UNTRACED std::string Cut(const std::string& call, std::string_view cuts)
{
    for (std::size_t i = 0; i < call.size() && i < 30; ++i)
        if (cuts.find(call[i]) != std::string_view::npos) return call.substr(0, i);
    return call;
}
UNTRACED std::string Pad(std::string t, std::size_t width) { return t + std::string(width > t.size() ? width - t.size() : 0, ' '); }
// The roster lists' callsign: cut at " /-" when longer than 10, to 11, leading blanks off, upper case.
UNTRACED std::string FitCall(const std::string& raw)
{
    std::string call = raw.size() > 10 ? Cut(raw, " /-") : raw;
    call = call.substr(0, 11);
    while (!call.empty() && call.front() == ' ') call.erase(0, 1);
    return Pad(Upper(call), 11);
}
// A name, location or state: cut to width, blanks off both ends, upper case, padded.
UNTRACED std::string Fit(const std::string& value, std::size_t width) { return Pad(Upper(fuzz::PlainTrim(value.substr(0, width))), width); }
// Zeros before a number of 2-4 characters ending in one of letters to make 5, then before one of 1-3
// characters to make 4; blanks off.
UNTRACED std::string ZeroFill(std::string n, std::string_view letters)
{
    if (n.size() >= 2 && n.size() <= 4 && letters.find(n.back()) != std::string_view::npos) n = std::string(5 - n.size(), '0') + n;
    if (n.size() >= 1 && n.size() <= 3) n = std::string(4 - n.size(), '0') + n;
    return fuzz::PlainTrim(n);
}
UNTRACED int FileOf(std::string_view call)
{
    const char c = call.empty() ? ' ' : call[0];
    return c == 'A' ? 1 : c == 'K' ? 2 : c == 'N' ? 3 : c == 'W' ? 4 : 5;
}

// What the plain reading makes of a line: an entry, or a refusal with its reason (empty where the
// reader passes the line over without a word: a header, a blank line, a rank line without a date).
struct PlainRead {
    bool entry = false;
    std::string reason;
    std::string call;                     // 11 columns
    std::string head;                     // the roster lists: columns 1-61
    std::optional<std::string> dates[5];  // the data list: valdorian, dessane, joined, x8, halvern
    int fileNo = 5;                       // the rank lists
    std::string date, dx8;
};
PlainRead Refused(std::string reason)
{
    PlainRead r;
    r.reason = std::move(reason);
    return r;
}

const char* const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// zelkdata.txt: number, callsign, name, city, state, three unused fields, then the dates joined,
// Valdorian, Dessane, Dessane x8 and Halvern as DD-MON-YY or DD-MON-YYYY; 9 to 12 fields read as 13.
UNTRACED PlainRead PlainDataLine(std::string_view read)
{
    if (read.empty() || read.substr(0, 7) == "ZELKNR|" || read.substr(0, 7) == "zelknr|") return {};
    std::string line = std::string(read) + "|";
    std::vector<std::size_t> bars = Bars(line, 13);
    if (bars.size() < 9) return Refused(BarsReason(read));
    line += std::string(13 - bars.size(), '|');
    bars = Bars(line, 13);
    if (bars.size() < 13) return Refused("too long");
    if (ControlBytes(std::string_view(line).substr(0, bars[12]))) return Refused("with control bytes");
    PlainRead e;
    e.call = FitCall(CallOf(Field(line, bars, 2)));
    if (!NoCall(e.call).empty()) return Refused(NoCall(e.call));
    std::string number = ZeroFill(Field(line, bars, 1), "VDH");
    if (number.size() > 6) return Refused("with a member number over six characters");
    e.entry = true;
    // Fields 9..13 into (valdorian, dessane, joined, x8, halvern); each date read raises the letter.
    const int slotOfField[5] = {2, 0, 1, 3, 4};
    for (int k = 0; k < 5; ++k) {
        const std::string d = Upper(Field(line, bars, 9 + static_cast<std::size_t>(k)));
        std::optional<std::string>& slot = e.dates[slotOfField[k]];
        if (d.empty() || d == "      ") {
            slot = std::string(6, ' ');
            continue;
        }
        if (d.size() < 6) continue;
        for (int m = 0; m < 12; ++m)
            if (d.substr(3, 3) == Months[m])
                slot = std::string{static_cast<char>('0' + (m + 1) / 10), static_cast<char>('0' + (m + 1) % 10), d[0], d[1],
                                   d[d.size() - 2], d[d.size() - 1]};
        if (!slot) continue;
        const char last = number.empty() ? '\0' : number.back();
        const bool lettered = last == 'V' || last == 'D' || last == 'H';
        const bool room = number.size() < 6;
        if (k == 1 && !lettered && room) number += 'V';
        if (k == 2) {
            if (last == 'V') number.back() = 'D';
            else if (!lettered && room) number += 'D';
        }
        if (k == 4) {
            if (last == 'V' || last == 'D') number.back() = 'H';
            else if (!lettered && room) number += 'H';
        }
    }
    e.head = e.call + Pad(number, 6) + Fit(Field(line, bars, 3), 10) + Fit(Field(line, bars, 4), 24) +
             Fit(Field(line, bars, 5), 10);
    return e;
}

// zelklist.txt: number, callsign, name, city, state; the closing bar may be missing.
UNTRACED PlainRead PlainRosterLine(std::string_view read)
{
    if (read == "zelknr|call|name|city|state|lknr" || read.substr(0, 4) == "ZELK" || read.substr(0, 4) == "zelk") return {};
    std::string line(read);
    if (line.empty() || line.back() != '|') line += '|';
    const std::vector<std::size_t> bars = Bars(line, 5);
    if (bars.size() < 5) return Refused(BarsReason(read));
    if (ControlBytes(std::string_view(line).substr(0, bars[4]))) return Refused("with control bytes");
    PlainRead e;
    e.call = FitCall(CallOf(Field(line, bars, 2)));
    if (!NoCall(e.call).empty()) return Refused(NoCall(e.call));
    const std::string number = Upper(ZeroFill(fuzz::PlainTrim(Field(line, bars, 1)), "VD"));
    if (number.size() > 6) return Refused("with a member number over six characters");
    e.entry = true;
    e.head = e.call + Pad(number, 6) + Fit(Field(line, bars, 3), 10) + Fit(Field(line, bars, 4), 24) +
             Fit(Field(line, bars, 5), 10);
    return e;
}

// A rank-list date, upper-cased: a month's three letters beginning among characters 1-20 (day from
// characters 1-2, year the last two characters), else month/day/year by the first two slashes among
// characters 1-20; six digits or nothing.
UNTRACED std::optional<std::string> PlainRankDate(const std::string& t)
{
    auto two = [](std::string s) {
        s = fuzz::PlainTrim(s);
        return s.size() == 1 ? "0" + s : s;
    };
    std::string out;
    for (std::size_t p = 0; p < 20 && p < t.size() && out.empty(); ++p)
        for (int m = 0; m < 12 && out.empty(); ++m)
            if (t.compare(p, 3, Months[m]) == 0 && p + 3 <= t.size())
                out = std::string{static_cast<char>('0' + (m + 1) / 10), static_cast<char>('0' + (m + 1) % 10)} +
                      two(t.substr(0, 2)) + (t.size() >= 2 ? t.substr(t.size() - 2) : t);
    if (out.empty()) {
        std::vector<std::size_t> slashes;
        for (std::size_t p = 0; p < 20 && p < t.size() && slashes.size() < 2; ++p)
            if (t[p] == '/') slashes.push_back(p);
        if (slashes.size() < 2 || slashes[0] == 0) return std::nullopt;
        const std::size_t a = slashes[0], b = slashes[1];
        const std::string month = two(a == 1 ? t.substr(0, 1) : t.substr(a - 2, 2));
        std::string day = t.substr(b - 2, 2);
        day = day[0] == '/' ? "0" + day.substr(1) : fuzz::PlainTrim(day);
        std::size_t end = b + 1;
        while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
        const std::string year = t.substr(b + 1, end - b - 1);
        out = month + day + (year.size() >= 2 ? year.substr(year.size() - 2) : year);
    }
    if (out.size() != 6 || !fuzz::PlainDigits(out)) return std::nullopt;
    return out;
}

// A rank-date list line (the Dessane list's with its bar appended): callsign field 2, date field 7, the
// Dessane list's Dx8 date in the 11 characters before bar 8 behind "*Dx8:".
UNTRACED PlainRead PlainRankLine(std::string_view line, RankList kind)
{
    const std::vector<std::size_t> bars = Bars(line, 10);
    if (bars.size() < 7) return Refused(BarsReason(line));
    if (ControlBytes(line.substr(0, bars[6]))) return Refused("with control bytes");
    std::string call = CallOf(Field(line, bars, 2));
    if (kind == RankList::Halvern) {
        call = Upper(call);
        if (call == "CALL") return {};
    }
    const auto date = PlainRankDate(Upper(Field(line, bars, 7)));
    if (!date) return {};
    PlainRead e;
    e.entry = true;
    e.date = *date;
    e.dx8 = "      ";
    if (kind == RankList::Dessane && bars.size() >= 8 && bars[7] >= 18 && line.substr(bars[7] - 18, 5) == "*Dx8:")
        e.dx8 = PlainRankDate(Upper(line.substr(bars[7] - 12, 11))).value_or("      ");
    e.fileNo = FileOf(call);
    if (call.size() > 11) call = Cut(call, " /");
    e.call = Pad(call.substr(0, 11), 11);
    if (!NoCall(e.call).empty()) return Refused(NoCall(e.call));
    return e;
}

// ---- The reader against the plain reading, line by line ----

using Reasons = std::map<std::string, long long>;

void CountRefusal(const PlainRead& plain, std::string_view reason, Reasons& reasons)
{
    FUZZ_REQUIRE(reason == plain.reason);
    if (!plain.reason.empty()) ++reasons[plain.reason];
}

void CheckDataLine(const std::string& line, const PlainRead& plain, Reasons& reasons)
{
    std::string_view reason;
    const auto e = ParseRosterDataLine(line, &reason);
    FUZZ_REQUIRE(e.has_value() == plain.entry);
    if (!e) return CountRefusal(plain, reason, reasons);
    FUZZ_REQUIRE(e->head == plain.head && e->call == plain.call);
    const std::optional<std::string>* got[5] = {&e->valdorian, &e->dessane, &e->joined, &e->dessaneX8, &e->halvern};
    for (int k = 0; k < 5; ++k) FUZZ_REQUIRE(*got[k] == plain.dates[k]);
}

void CheckRosterLine(const std::string& line, const PlainRead& plain, Reasons& reasons)
{
    std::string_view reason;
    const auto e = ParseRosterListLine(line, &reason);
    FUZZ_REQUIRE(e.has_value() == plain.entry);
    if (!e) return CountRefusal(plain, reason, reasons);
    FUZZ_REQUIRE(e->head == plain.head && e->call == plain.call);
}

void CheckRankLine(const std::string& line, RankList kind, const PlainRead& plain, Reasons& reasons)
{
    std::string_view reason;
    const auto e = ParseRankDateLine(line, kind, &reason);
    FUZZ_REQUIRE(e.has_value() == plain.entry);
    if (!e) return CountRefusal(plain, reason, reasons);
    FUZZ_REQUIRE(e->call == plain.call && e->fileNo == plain.fileNo && e->date == plain.date && e->dx8 == plain.dx8);
}

// ---- The member files before and after ----

using Tables = std::vector<std::vector<std::string>>;

UNTRACED std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Member files whose callsigns the list may name: the callsigns of every other entry the plain reading
// found, some lines short, so found and new members both occur. File 3 is missing when it gets none.
Tables WriteMembers(const std::vector<PlainRead>& reads, std::vector<bool>& existed)
{
    Tables tables(5);
    std::size_t i = 0;
    for (const PlainRead& r : reads) {
        if (!r.entry || i++ % 2 != 0 || i > 64) continue;
        std::string line = r.call + std::string(member::LineWidth - 11, i % 4 == 1 ? '7' : ' ');
        if (i % 6 == 1) line.resize(100);
        tables[static_cast<std::size_t>(FileOf(r.call) - 1)].push_back(line);
    }
    existed.assign(5, true);
    for (int n = 1; n <= 5; ++n) {
        const std::string path = JoinPath(Folder(), MemberFileName(n));
        if (n == 3 && tables[2].empty()) {
            std::remove(path.c_str());
            existed[2] = false;
        } else {
            fuzz::WritePlain(path, JoinLines(tables[static_cast<std::size_t>(n - 1)]));
        }
    }
    return tables;
}

// The files as the plain procedure left them in tables (a missing file that gained nothing stays missing).
void RequireFiles(const Tables& tables, const std::vector<bool>& existed)
{
    for (std::size_t n = 0; n < 5; ++n) {
        const std::string path = JoinPath(Folder(), MemberFileName(static_cast<int>(n + 1)));
        if (!existed[n] && tables[n].empty()) {
            FUZZ_REQUIRE(!FileExists(path));
            continue;
        }
        std::FILE* f = std::fopen(path.c_str(), "rb");
        FUZZ_REQUIRE(f != nullptr);
        std::string bytes;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
        std::fclose(f);
        FUZZ_REQUIRE(bytes == JoinLines(tables[n]));
    }
}

UNTRACED std::size_t FindCall(const std::vector<std::string>& table, const std::string& call)
{
    std::size_t at = 0;
    while (at < table.size() && fuzz::PlainCol(table[at], 1, 11) != call) ++at;
    return at;
}

void RequireSkipped(const Skipped& skipped, const Reasons& reasons)
{
    long long total = 0;
    for (const auto& [reason, count] : reasons) {
        FUZZ_REQUIRE(skipped.Of(reason) == count);
        total += count;
    }
    FUZZ_REQUIRE(skipped.Total() == total);
}

// ---- The runs ----

void DataList(std::string_view bytes)
{
    const PlainList list = PlainListLines(bytes);
    std::vector<PlainRead> reads;
    Reasons reasons;
    // A line whose head differs with its lost characters marked stored a "?" (a found member takes it whole).
    long plainLost = 0;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        reads.push_back(PlainDataLine(list.lines[i]));
        CheckDataLine(list.lines[i], reads.back(), reasons);
        if (reads.back().entry && !list.lostAt[i].empty())
            plainLost += PlainDataLine(Marked(list.lines[i], list.lostAt[i])).head != reads.back().head;
    }
    std::vector<bool> existed;
    Tables tables = WriteMembers(reads, existed);
    const std::string listPath = JoinPath(Folder(), "zelkdata.txt");
    fuzz::WritePlain(listPath, bytes);
    Skipped skipped;
    RosterRunProgress progress;
    progress.skipped = &skipped;
    long lost = 0;
    progress.lostLines = &lost;
    const long added = ReadRosterData(Folder(), listPath, progress);
    RequireSkipped(skipped, reasons);
    FUZZ_REQUIRE(lost == plainLost);

    // Each entry rebuilds the first line of its callsign: the head, columns 62-214 kept (a new member:
    // blanks), the dates read (where a date names no month, the stored one; a new member: blanks).
    for (std::string& line : tables[3]) line = fuzz::PlainCol(line, 1, std::max<std::size_t>(line.size(), 232));
    long plainAdded = 0;
    for (const PlainRead& e : reads) {
        if (!e.entry) continue;
        auto& t = tables[static_cast<std::size_t>(FileOf(e.call) - 1)];
        const std::size_t at = FindCall(t, e.call);
        const bool found = at < t.size();
        const std::string stored = found ? t[at] : "";
        std::string line = e.head + (found ? fuzz::PlainMid(stored, 62, 153) : "");
        line = fuzz::PlainCol(line, 1, 214);
        for (int k = 0; k < 5; ++k)
            line += e.dates[k] ? *e.dates[k] : found ? fuzz::PlainCol(stored, 215 + 6 * static_cast<std::size_t>(k), 6) : "      ";
        if (found) t[at] = line;
        else {
            t.push_back(line);
            ++plainAdded;
        }
    }
    FUZZ_REQUIRE(plainAdded == added);
    // Every file is written, a missing one only when it gained members.
    RequireFiles(tables, existed);
}

void RosterListRun(std::string_view bytes)
{
    const PlainList list = PlainListLines(bytes);
    std::vector<PlainRead> reads;
    std::vector<std::string> markedHeads;  // each line's head with its lost characters marked
    Reasons reasons;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        reads.push_back(PlainRosterLine(list.lines[i]));
        CheckRosterLine(list.lines[i], reads.back(), reasons);
        markedHeads.push_back(reads.back().entry && !list.lostAt[i].empty()
                                  ? PlainRosterLine(Marked(list.lines[i], list.lostAt[i])).head
                                  : reads.back().head);
    }
    std::vector<bool> existed;
    Tables tables = WriteMembers(reads, existed);
    const std::string listPath = JoinPath(Folder(), "zelklist.txt");
    fuzz::WritePlain(listPath, bytes);
    Skipped skipped;
    RosterRunProgress progress;
    progress.skipped = &skipped;
    long lost = 0;
    progress.lostLines = &lost;
    const long added = AddRosterMembers(Folder(), listPath, progress);
    RequireSkipped(skipped, reasons);

    // A found member is padded to 238 (file 1) or 232 columns and takes the list's number only when it
    // holds a date in columns 215-238; a new one is the head padded to 238 (232 in file 5).
    for (std::string& line : tables[3]) line = fuzz::PlainCol(line, 1, std::max<std::size_t>(line.size(), 232));
    // A "?" is stored where the line with its lost characters marked stores something else: a found and
    // dated member's number, a new member's head.
    long plainAdded = 0, plainLost = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const PlainRead& e = reads[i];
        if (!e.entry) continue;
        const int fileNo = FileOf(e.call);
        auto& t = tables[static_cast<std::size_t>(fileNo - 1)];
        const std::size_t at = FindCall(t, e.call);
        if (at < t.size()) {
            std::string& line = t[at];
            line = fuzz::PlainCol(line, 1, std::max<std::size_t>(line.size(), fileNo == 1 ? 238 : 232));
            if (fuzz::PlainCol(line, 215, 24) != std::string(24, ' ')) {
                line.replace(11, 6, e.head.substr(11, 6));
                plainLost += markedHeads[i].substr(11, 6) != e.head.substr(11, 6);
            }
        } else {
            plainLost += markedHeads[i] != e.head;
            t.push_back(Pad(e.head, fileNo == 5 ? 232 : 238));
            ++plainAdded;
        }
    }
    FUZZ_REQUIRE(plainAdded == added);
    FUZZ_REQUIRE(lost == plainLost);
    RequireFiles(tables, existed);
}

void RankDateRun(std::string_view bytes, RankList kind)
{
    const PlainList plain = PlainListLines(bytes);
    std::vector<PlainRead> reads;
    Reasons reasons;
    for (std::string line : plain.lines) {
        if (kind == RankList::Dessane) line += '|';
        reads.push_back(PlainRankLine(line, kind));
        CheckRankLine(line, kind, reads.back(), reasons);
    }
    std::vector<bool> existed;
    Tables tables = WriteMembers(reads, existed);
    const std::string listPath = JoinPath(Folder(), FactsOf(kind).listName);
    fuzz::WritePlain(listPath, bytes);
    Skipped skipped;
    RosterRunProgress progress;
    progress.skipped = &skipped;
    ReadRankDates(Folder(), listPath, kind, progress);
    RequireSkipped(skipped, reasons);

    // The first line of the callsign, in the member file of its first character, becomes 244 columns
    // with the rank's letter behind the number and the rank's date (Dessane: and the Dx8 date).
    const char letter = kind == RankList::Valdorian ? 'V' : kind == RankList::Dessane ? 'D' : 'H';
    for (const PlainRead& e : reads) {
        if (!e.entry) continue;
        auto& t = tables[static_cast<std::size_t>(e.fileNo - 1)];
        const std::size_t at = FindCall(t, e.call);
        if (at == t.size()) continue;
        std::string line = fuzz::PlainCol(t[at], 1, member::LineWidth);
        std::string number = line.substr(11, 6);
        while (!number.empty() && number.back() == ' ') number.pop_back();
        const char last = number.empty() ? ' ' : number.back();
        if ((letter == 'D' && last == 'V') || (letter == 'H' && (last == 'V' || last == 'D'))) number.back() = letter;
        else if (last != 'V' && last != 'D' && last != 'H' && number.size() < 6) number += letter;
        line.replace(11, 6, Pad(number, 6));
        if (kind == RankList::Valdorian) line.replace(214, 6, e.date);
        if (kind == RankList::Dessane) line.replace(220, 6, e.date).replace(232, 6, e.dx8);
        if (kind == RankList::Halvern) line.replace(238, 6, e.date);
        t[at] = line;
    }
    // A file in which nothing was found is not rewritten: it still holds its bytes as written.
    RequireFiles(tables, existed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 4096) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
    case 0: DataList(bytes); break;
    case 1: RosterListRun(bytes); break;
    case 2: RankDateRun(bytes, RankList::Valdorian); break;
    case 3: RankDateRun(bytes, RankList::Dessane); break;
    case 4: RankDateRun(bytes, RankList::Halvern); break;
    }
    return 0;
}
