#pragma once
// A surface that draws lines of a file from a first line on, one text line each in one font, cut at the
// right edge; it draws them again whenever it is uncovered.
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace zelk {

class PagedTextView : public QWidget {
    Q_OBJECT
public:
    explicit PagedTextView(QWidget* parent, const char* name = "Surface");

    void SetFont(const QFont& font);
    void SetTextColor(const QColor& color);
    // Put before every line drawn (the one-hour log's viewer indents its lines).
    void SetIndent(const QString& indent) { indent_ = indent; }
    void SetLines(std::vector<std::string> lines);
    // Lines first..last (1-based) are drawn; none when last < first.
    void ShowRange(int first, int last);

    const std::vector<std::string>& Lines() const { return lines_; }
    int First() const { return first_; }
    int Last() const { return last_; }
    // The texts on the surface now, top to bottom.
    QStringList Shown() const;
    // How many lines fit on the surface.
    int LinesThatFit() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<std::string> lines_;
    QFont font_;
    QColor color_;
    QString indent_;
    int first_ = 1;
    int last_ = 0;
};

}  // namespace zelk
