// What an open-file dialog lists under its chosen filter, decided by the
// masks of the folder search rather than by Qt's name filters: "[" and "]"
// are plain characters (J[i]mm names its exports "J[i]mm_hist_*.txt") and
// letters match in any case. Folders are always listed.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <string>
#include <vector>

class QFileDialog;
class QFileSystemModel;

class TMaskFilterModel : public QSortFilterProxyModel {
public:
    // Becomes Dialog's proxy model and follows the filter the user chooses.
    // Call UseFilter once the dialog's filters are set.
    explicit TMaskFilterModel(QFileDialog& Dialog);

    // Lists the names that the masks of Filter match.
    void UseFilter(const QString& Filter);
    // The masks of a filter entry "Description (mask mask ...)"; a text
    // without parentheses is a list of masks itself.
    static QStringList MasksOf(const QString& Filter);

    // Sorting is the file system model's own (folders first).
    void sort(int Column, Qt::SortOrder Order) override;

protected:
    bool filterAcceptsRow(int Row, const QModelIndex& Parent) const override;

private:
    QFileSystemModel* files_ = nullptr;
    std::vector<std::string> masks_;  // as the system names files
};
