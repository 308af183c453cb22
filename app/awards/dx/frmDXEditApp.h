#pragma once
#include "platform/Page.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The DX country application editor: find a country line by callsign, change its fields or delete it,
// written to MyCall + "DXCOUNTRY.TXT"; one change per opening.
class frmDXEditApp : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXEditApp";
    explicit frmDXEditApp(App& app);
    void Load() override;

    const std::vector<std::string>& Held() const { return lines_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label11;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    void Search();
    void SaveChanges();
    void Delete();
    // False after the message when the call box is empty.
    bool CallEntered();
    // Writes the output; true when written (the page then closes).
    bool Write(const std::vector<std::string>& lines);
    void Found(std::optional<std::size_t> index);

    std::string myCall_;
    std::vector<std::string> lines_;    // the application as read, upper-cased
    std::optional<std::size_t> found_;  // the line the last SEARCH found
};

}  // namespace zelk
