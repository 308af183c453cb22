#pragma once
#include "awards/rank/frmRankWriter.h"

#include <string>

namespace zelk {

// The writer of the first Dessane application.
class frmCreateDESSText : public RankWriterPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmCreateDESSText";
    explicit frmCreateDESSText(App& app);
    void Load() override;

protected:
    void ShowBand(int band, const std::string& myCall) override;
    std::string PathCall() override;

private:
    void CreateFile();
};

}  // namespace zelk
