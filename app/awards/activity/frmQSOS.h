#pragma once
// The monthly (frmQSOS) and yearly (frmQSOsYear) contact lists: one page with a variant.
#include "awards/activity/ContactList.h"
#include "platform/Page.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zelk {

class ContactListPage : public Page {
    Q_OBJECT
public:
    ContactListPage(App& app, ContactListKind kind, const char* name);
    void Load() override;

    QListWidget* List1;  // the list
    QListWidget* List2;  // month (monthly page only)
    QListWidget* List3;  // year
    QLabel* Label13;     // members count
    QLabel* Label15;     // contacts count
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

    const std::string& ChosenMonth() const { return chosenMonth_; }
    const std::string& ChosenYear() const { return chosenYear_; }

private:
    void MonthClicked(int index);
    void YearClicked(int index);
    void ShowList();
    void PrintList();

    ContactListKind kind_;
    std::string chosenMonth_;  // "01".."12"
    int monthIndex_ = -1;
    std::string chosenYear_;   // "" until a year is chosen: nothing matches
    std::vector<std::string> listed_;  // what the last SHOW LIST listed
    std::int32_t members_ = 0;
};

class frmQSOS : public ContactListPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmQSOS";
    explicit frmQSOS(App& app) : ContactListPage(app, ContactListKind::Monthly, Name) {}
};

class frmQSOsYear : public ContactListPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmQSOsYear";
    explicit frmQSOsYear(App& app) : ContactListPage(app, ContactListKind::Yearly, Name) {}
};

}  // namespace zelk
