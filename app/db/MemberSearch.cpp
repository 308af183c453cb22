#include "db/MemberSearch.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"

namespace zelk {

std::string FindCallByNumber(const std::string& folder, std::string_view text)
{
    int letters = 0;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ++letters;
    if (letters >= 2) return std::string(text);

    std::string key = BareNumber(Upper(text));
    if (key.empty()) return {};
    if (key.size() < 4) key = std::string(4 - key.size(), '0') + key;

    std::string call;
    ForEachMemberLine(folder, [&](const std::string& line) {
        if (BareNumber(Get(line, member::Number)) != key) return true;
        call = Get(line, member::Call);
        return false;
    });
    return call;
}

void ForEachMemberLine(const std::string& folder, const std::function<bool(const std::string&)>& visit)
{
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        for (const std::string& line : ReadTextLinesOrEmpty(FindFile(folder, MemberFileName(fileNo))))
            if (!visit(line)) return;
    }
}

int FindMemberLine(const std::vector<std::string>& lines, std::string_view call)
{
    std::string key = CallKey(call);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Get(lines[i], member::Call) == key) return static_cast<int>(i + 1);
    return 0;
}

}  // namespace zelk
