#pragma once
// The two report pages: band contacts (frmTotalBandQsos) and members worked (frmZELKMbrsWorked).
#include "store/Config.h"
#include "platform/Page.h"

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace zelk {

struct Date;

class ReportPage : public Page {
    Q_OBJECT
public:
    ReportPage(App& app, const char* name, const QString& caption);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;  // where the report goes
    QLabel* Label3;  // status
    ActionOption* Option1;
    ActionOption* Option2;
    QPushButton* Command1;

protected:
    virtual std::string FileName() const = 0;
    // Builds the report and writes it to path.
    virtual void Write(const std::string& path, const std::string& folder, const ConfigValues& config, const Date& today) = 0;
    std::string ReportPath();
    void Create();
    // The report's lines, or nothing after saying why: a missing or empty report sets the status
    // "<< The File Must First Be Created >>"; one that cannot be read is named in a message.
    bool ReadReport(std::vector<std::string>& lines);

private:
    ConfigValues config_;  // as loaded when the page opened
};

class frmTotalBandQsos : public ReportPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmTotalBandQsos";
    explicit frmTotalBandQsos(App& app);

    ActionOption* Option4;

private:
    std::string FileName() const override;
    void Write(const std::string& path, const std::string& folder, const ConfigValues& config, const Date& today) override;
    void DisplayReport();
    void DisplayTable();
};

class frmZELKMbrsWorked : public ReportPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmZELKMbrsWorked";
    explicit frmZELKMbrsWorked(App& app);

    ActionOption* Option3;

private:
    std::string FileName() const override;
    void Write(const std::string& path, const std::string& folder, const ConfigValues& config, const Date& today) override;
    void DisplayReport();
    void PrintReport();
};

}  // namespace zelk
