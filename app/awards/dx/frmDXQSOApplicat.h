#pragma once
#include "platform/Page.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The DX contact award application: the applicant and a path, then CREATE FILE computes the list in the
// application's layout and writes the file.
class frmDXQSOApplicat : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXQSOApplicat";
    explicit frmDXQSOApplicat(App& app);
    void Load() override;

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
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void CreateFile();

    std::string myCall_;  // as the configuration held it when the page opened: the own country follows it
};

}  // namespace zelk
