/*
 * Counts skipped records per reason in a vector kept in first-met order and adds a repeat onto its
 * existing entry; Total, Of and Text all walk that same vector.
 */
#include "import/Skipped.h"

namespace zelk {

void Skipped::Add(std::string_view reason, long long n)
{
    for (auto& [r, count] : reasons_)
        if (r == reason) {
            count += n;
            return;
        }
    // A reason not yet listed is appended with n, so Reasons and Text keep the order reasons were
    // first met.
    reasons_.emplace_back(std::string(reason), n);
}

long long Skipped::Total() const
{
    long long total = 0;
    for (const auto& r : reasons_) total += r.second;
    return total;
}

long long Skipped::Of(std::string_view reason) const
{
    for (const auto& [r, count] : reasons_)
        if (r == reason) return count;
    return 0;
}

std::string Skipped::Text(std::string_view one, std::string_view many) const
{
    const long long total = Total();
    if (total == 0) return {};
    std::string text = std::to_string(total) + " " + std::string(total == 1 ? one : many) + " skipped: ";
    for (std::size_t i = 0; i < reasons_.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(reasons_[i].second) + " " + reasons_[i].first;
    }
    return text;
}

}  // namespace zelk
