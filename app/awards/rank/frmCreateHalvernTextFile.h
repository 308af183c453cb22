#pragma once
#include "platform/Page.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The writer of the first Halvern application.
class frmCreateHalvernTextFile : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmCreateHalvernTextFile";
    explicit frmCreateHalvernTextFile(App& app);
    void Load() override;

    // Takes up BandIndex when it changed since the writer showed its band: band box, explanation and
    // default path follow it (a path the operator typed stays).
    void FollowBand();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QPushButton* Command1;
    QPushButton* Command3;

protected:
    bool event(QEvent* e) override;

private:
    void CreateFile();

    int band_ = 0;  // the band the writer shows
    std::string defaultPath_;
};

}  // namespace zelk
