#pragma once
// The youth award: every worked member with an age is worth 1 / age points; one point reaches it.
#include "store/Config.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr const char* KestlingFileName = "ZELKQJ.TXT";

// A member line is looked at when its age columns (134-135) are not two blanks and some band date is set.
bool KestlingLookedAt(std::string_view line);
// The age the award counts: the leading number of columns 134-135 (blanks skipped, stopping at the first
// character that cannot continue it, none giving 0), rounded to the nearest whole number, halves to even.
int KestlingAge(std::string_view line);

// The running score (single precision, rounded after each addition) and the members counted.
struct KestlingTally {
    float score = 0.0f;
    std::int32_t count = 0;
};

// Counts a member that is looked at: false for an age below 1. points receives 1 / age in single precision.
bool CountKestlingMember(KestlingTally& tally, std::string_view line, float& points);

inline bool KestlingReached(float score) { return score >= 1.0f; }

// Called after each counted member, so a page can follow the scan.
using KestlingProgress = std::function<void(const KestlingTally&)>;

// The score over ZELKDB1-5. Throws FileError for a member file that cannot be read.
KestlingTally ScoreKestling(const std::string& folder, const KestlingProgress& counted = {});

// The eight header lines of the application, from the configuration values.
std::vector<std::string> KestlingHeader(const ConfigValues& config);
// The first worked band date of the line in column order (160M, 80M, 40M, ..., 10M, 60M, 6M, 2M), MM-DD-YY.
std::string FirstWorkedDate(std::string_view line);
// The application's line for the k-th counted member (82 characters).
std::string KestlingRecord(std::int32_t k, std::string_view line, float points, float total);

// The whole application (header and one record per counted member), built in memory. Throws FileError
// for a member file that cannot be read.
struct KestlingApplication {
    std::vector<std::string> lines;
    KestlingTally tally;
};
KestlingApplication BuildKestlingApplication(const std::string& folder, const ConfigValues& config,
                                             const KestlingProgress& counted = {});

}  // namespace zelk
