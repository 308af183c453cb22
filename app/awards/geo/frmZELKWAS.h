#pragma once
#include "awards/geo/WasApplication.h"
#include "platform/Page.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace zelk {

// The worked-all-states application writer; frmZELKWAS and frmZELKWASV differ only in their award.
class WasWriterPage : public Page {
    Q_OBJECT
public:
    WasWriterPage(App& app, WasAward award, const char* name);
    void Load() override;

    // The band the calling page hands over before showing the writer: title, explanation, default path
    // and the members accepted all follow it (a path the operator typed stays).
    void TakeBand(int bandValue);
    int Band() const { return band_; }

    QLabel* Label1;
    QFrame* Line1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void CreateFile();

    WasAward award_;
    int band_ = 0;
    std::string defaultPath_;
};

class frmZELKWAS : public WasWriterPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmZELKWAS";
    explicit frmZELKWAS(App& app) : WasWriterPage(app, WasAward::Was, Name) {}
};

class frmZELKWASV : public WasWriterPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmZELKWASV";
    explicit frmZELKWASV(App& app) : WasWriterPage(app, WasAward::Wasv, Name) {}
};

}  // namespace zelk
