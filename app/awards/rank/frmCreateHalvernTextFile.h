#pragma once
#include "awards/rank/frmRankWriter.h"

#include <string>

namespace zelk {

// The writer of the first Halvern application.
class frmCreateHalvernTextFile : public RankWriterPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmCreateHalvernTextFile";
    explicit frmCreateHalvernTextFile(App& app);
    void Load() override;

protected:
    void ShowBand(int band, const std::string& myCall) override;

private:
    void CreateFile();
};

}  // namespace zelk
