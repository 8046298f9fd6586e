/*
 * Narrows what a file dialog shows to the names that match the masks in the chosen filter text. A
 * filter choice reaches UseFilter, which replaces the masks and makes the proxy ask
 * filterAcceptsRow about the rows again. Masks and names both pass through ToPath, so they are
 * compared as bytes of the same form.
 */
#include "gui/mask_filter_model.h"

#include <QFileDialog>
#include <QFileSystemModel>

#include "app/discovery.h"
#include "gui/system_path.h"

TMaskFilterModel::TMaskFilterModel(QFileDialog& Dialog) : QSortFilterProxyModel(&Dialog) {
    Dialog.setProxyModel(this);
    // The source model is there only after setProxyModel, which hands the dialog's model to this
    // proxy.
    files_ = qobject_cast<QFileSystemModel*>(sourceModel());
    // The dialog has set its file system model's name filters when it
    // reports the user's choice.
    QObject::connect(&Dialog, &QFileDialog::filterSelected, this, &TMaskFilterModel::UseFilter);
}

QStringList TMaskFilterModel::MasksOf(const QString& Filter) {
    QString masks = Filter.trimmed();
    const qsizetype open = masks.lastIndexOf(QLatin1Char('('));
    // In "Text (*.txt *.dat)" the bracket is at 5 of 18 characters, so mid(6, 11) leaves "*.txt
    // *.dat".
    if (open >= 0 && masks.endsWith(QLatin1Char(')'))) masks = masks.mid(open + 1, masks.size() - open - 2);
    return masks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void TMaskFilterModel::UseFilter(const QString& Filter) {
    // The file system model lists every name; the masks decide here.
    if (files_) files_->setNameFilters({});
    masks_.clear();
    for (const QString& mask : MasksOf(Filter)) masks_.push_back(ToPath(mask));
    invalidateFilter();
}

void TMaskFilterModel::sort(int Column, Qt::SortOrder Order) {
    if (sourceModel()) sourceModel()->sort(Column, Order);
}

bool TMaskFilterModel::filterAcceptsRow(int Row, const QModelIndex& Parent) const {
    // Without a file system model or masks nothing is hidden.
    if (!files_ || masks_.empty()) return true;
    const QModelIndex entry = files_->index(Row, 0, Parent);
    if (files_->isDir(entry)) return true;
    const std::string name = ToPath(files_->fileName(entry));
    for (const std::string& mask : masks_)
        if (MatchesMask(name, mask)) return true;
    return false;
}
