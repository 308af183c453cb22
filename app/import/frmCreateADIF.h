/*
 * Declares the ADIF export page. The public pointers name its controls, Load overrides the Page
 * hook, and the private CreateAdif sits behind them.
 */
#pragma once
#include "platform/Page.h"

#include <array>

class QLabel;
class QFrame;
class QPushButton;
class QRadioButton;

namespace zelk {

// Writes one member file's contacts as an ADIF file in the program folder.
class frmCreateADIF : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmCreateADIF";
    explicit frmCreateADIF(App& app);
    void Load() override;

    QLabel* Label1;
    QFrame* Line1;
    QLabel* Label9;
    QLabel* Label2;
    QFrame* Line2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label10;
    QLabel* Label8;
    QPushButton* Command2;
    QPushButton* Command1;

private:
    void CreateAdif();
    // Sized five, as are the Option1 to Option5 buttons; the empty braces start every slot as a
    // null pointer.
    std::array<QRadioButton*, 5> options_{};
    // Five label pointers, also starting null.
    std::array<QLabel*, 5> created_{};
};

}  // namespace zelk
