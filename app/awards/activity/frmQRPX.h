#pragma once
// The low-power award pages: the times-one page frmQRPX1 and the times-two page frmQRPX2 are one page
// with a variant.
#include "awards/activity/QrpLog.h"
#include "platform/Page.h"

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelk {

class frmQRPX : public Page {
    Q_OBJECT
public:
    frmQRPX(App& app, QrpVariant variant, const char* name);
    void Load() override;

    QrpVariant Variant() const { return variant_; }
    std::string LogPath() const;

    QLabel* Label1;  // title
    QLabel* Label2;  // what the award asks of the two stations
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;  // times-two only
    QListWidget* List1;
    QPushButton* Command1;
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    ActionOption* Option4;
    ActionOption* Option5;
    QPushButton* Command2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* HisPowerBox() const;
    QLineEdit* MyPowerBox() const;
    std::vector<QLineEdit*> Boxes() const;
    void CheckDate();
    void Add();
    void Display();
    void Print();
    void Correct();
    void Info();
    void StartNewFile();
    // The configuration into the shared values; false (after saying why) when it cannot be read.
    bool LoadConfig();

    QrpVariant variant_;
    bool checkingDate_ = false;
};

class frmQRPX1 : public frmQRPX {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmQRPX1";
    explicit frmQRPX1(App& app) : frmQRPX(app, QrpVariant::TimesOne, Name) {}
};

class frmQRPX2 : public frmQRPX {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmQRPX2";
    explicit frmQRPX2(App& app) : frmQRPX(app, QrpVariant::TimesTwo, Name) {}
};

}  // namespace zelk
