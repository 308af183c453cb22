/*
 * Declares the ADIF reading page, with its controls held as public pointers that the constructor
 * sets. Run serves both the print and the add button, its flag choosing which, and NotFound
 * reports a missing log.
 */
#pragma once
#include "platform/Page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The ADIF log reader, shown over the log-reading page.
class frmADIF : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmADIF";
    explicit frmADIF(App& app);

    QLabel* Label1;
    QFrame* Line1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    void Run(bool print);
    void NotFound();
};

}  // namespace zelk
