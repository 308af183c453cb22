#pragma once
#include "platform/Page.h"

#include <QMap>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zelk {

// The shared file picker: drives, folders and files; RETURN hands the selection to the box that
// CallerCode names.
class frmFileFinder : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmFileFinder";
    explicit frmFileFinder(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QComboBox* drvList;
    QListWidget* dirList;
    QListWidget* filList;
    QPushButton* Command1;

    // The folder shown (real case, ending in "/").
    QString FolderShown() const { return folderText_; }
    void ChangeFolder(const QString& folder);
    void ChangeDrive(int index);
    void ClickFile(const QString& name);
    void Raised() override;
    // The code whose box receives the pick.
    int TargetCode() const;

private:
    void ReturnPick();
    void FillDrives();

    QString folderText_;
    QMap<QString, QString> driveFolders_;  // each drive's current folder
    std::optional<int> keptCode_;          // the code of a page that keeps the pick until another shows the picker
};

}  // namespace zelk
