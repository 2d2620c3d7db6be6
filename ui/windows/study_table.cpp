/*
 * Shows the study's rows in a table view over a sorting proxy. StudyTableModel keeps the rows and
 * their display texts, formatted once per SetRows. It also gives a numeric sort key per column
 * under kSortRole, so sorting goes by value rather than text. The free functions reach the model
 * through the proxy. They map proxy rows back to source rows, so the copied and chosen rows follow
 * the user's sort. ShowStudyRows resets the view to the study's own order.
 */
#include "ui/windows/study_table.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

#include "calc/numbers.h"
#include "calc/study/study_text.h"

namespace ui {

namespace {

// The value a column is ordered by, as the row holds it.
QVariant SortKey(const calc::StudyRow& row, int column) {
    // Converts the row's texts to numbers for sorting; the columns that are already numbers in the
    // row are returned as they are.
    const auto number = [](const std::string& text) { return calc::TextToNumber(text); };
    switch (static_cast<calc::StudyColumn>(column)) {
        case calc::StudyColumn::Division:
            // Fewer plates first, then the fewer along X.
            return qlonglong(row.platesX) * row.platesY * 10000 + row.platesX * 100 + row.platesY;
        case calc::StudyColumn::Sides:
            return number(row.length) * number(row.width);
        case calc::StudyColumn::Floor:
            return row.area;
        case calc::StudyColumn::Concrete:
            return qulonglong(row.concrete);
        case calc::StudyColumn::SubBase:
            return qulonglong(row.subBase);
        case calc::StudyColumn::Thickness:
            return number(row.thickness);
        case calc::StudyColumn::Diameter:
            return qulonglong(row.diameter);
        case calc::StudyColumn::Spacing:
            return number(row.spacing);
        case calc::StudyColumn::ConcreteVolume:
            return number(row.concreteVolume);
        case calc::StudyColumn::SteelLength:
            return number(row.steelLength);
        case calc::StudyColumn::JointLength:
            return row.jointLength;
        case calc::StudyColumn::ConcreteCost:
            return row.cost.concrete;
        case calc::StudyColumn::SteelCost:
            return row.cost.steel;
        case calc::StudyColumn::JointCost:
            return row.cost.joints;
        case calc::StudyColumn::SubBaseCost:
            return row.cost.subBase;
        case calc::StudyColumn::Total:
            return row.cost.total;
        case calc::StudyColumn::PerSquareMetre:
            // Cost per square metre is worked out here from the total and the area; the row holds
            // no such field.
            return row.cost.total / row.area;
    }
    // Reached only for a column number outside the enum, giving an empty key.
    return {};
}

// Division, Sides, Floor and Concrete are aligned left like text; all other columns are aligned
// right like numbers.
bool Textual(int column) {
    switch (static_cast<calc::StudyColumn>(column)) {
        case calc::StudyColumn::Division:
        case calc::StudyColumn::Sides:
        case calc::StudyColumn::Floor:
        case calc::StudyColumn::Concrete:
            return true;
        default:
            return false;
    }
}

// Relies on the layout that NewStudyTable builds: a QSortFilterProxyModel over a StudyTableModel.
const StudyTableModel& ModelOf(const QTableView& table) {
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(table.model());
    return *static_cast<const StudyTableModel*>(proxy->sourceModel());
}

}  // namespace

// The reset tells the proxy and the view that every row changed, and the texts are rebuilt so that
// cells_ stays parallel to rows_.
void StudyTableModel::SetRows(std::vector<calc::StudyRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    cells_.clear();
    cells_.reserve(rows_.size());
    for (const calc::StudyRow& row : rows_) {
        std::vector<QString> cells;
        for (const std::string& cell : calc::StudyRowCells(row))
            cells.push_back(QString::fromStdString(cell));
        cells_.push_back(std::move(cells));
    }
    endResetModel();
}

int StudyTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StudyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(calc::kStudyColumnTitles.size());
}

QVariant StudyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return cells_[row][static_cast<std::size_t>(index.column())];
        case kSortRole:
            // Computed on each request from the row itself, not from the formatted cell.
            return SortKey(rows_[row], index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue((Textual(index.column()) ? Qt::AlignLeft : Qt::AlignRight) |
                                       Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant StudyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The unit on a line of its own, a word broken at its hyphen: the columns
    // take the width of their numbers.
    QString title =
        QString::fromUtf8(calc::kStudyColumnTitles[static_cast<std::size_t>(section)].data());
    // A title such as "Name (unit)" becomes "Name\n(unit)". A parenthesis at the very start, or a
    // title not ending in ')', is left as it is.
    if (const qsizetype unit = title.lastIndexOf(QStringLiteral(" ("));
        unit > 0 && title.endsWith(u')'))
        title[unit] = u'\n';
    // Each hyphen keeps its place and ends its line.
    return title.replace(u'-', QStringLiteral("-\n"));
}

QTableView* NewStudyTable(QWidget* parent) {
    auto* table = new QTableView(parent);
    auto* proxy = new QSortFilterProxyModel(table);
    proxy->setSourceModel(new StudyTableModel(table));
    // The proxy sorts by kSortRole, so clicking a header orders by the numeric key.
    proxy->setSortRole(StudyTableModel::kSortRole);
    table->setModel(proxy);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->setSortingEnabled(true);
    // The study's own order until a column is chosen.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return table;
}

void ShowStudyRows(QTableView& table, std::vector<calc::StudyRow> rows) {
    auto* proxy = static_cast<QSortFilterProxyModel*>(table.model());
    static_cast<StudyTableModel*>(proxy->sourceModel())->SetRows(std::move(rows));
    // Clearing the indicator and sorting by column -1 puts the proxy back in source order, which
    // is the study's order.
    table.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    proxy->sort(-1);
    FitStudyColumns(table);
    table.scrollToTop();
}

void FitStudyColumns(QTableView& table) {
    // The header would keep beside each title the room of a sort arrow as
    // wide as the header is high; the style draws the arrow above the title.
    QHeaderView& header = *table.horizontalHeader();
    // Hiding the indicator only while sizing stops resizeColumnsToContents from reserving arrow
    // room beside each title.
    header.setSortIndicatorShown(false);
    table.resizeColumnsToContents();
    header.setSortIndicatorShown(true);
}

std::vector<calc::StudyRow> StudyRowsAsShown(const QTableView& table) {
    const QAbstractItemModel& proxy = *table.model();
    const auto* sort = static_cast<const QSortFilterProxyModel*>(&proxy);
    std::vector<calc::StudyRow> rows;
    // Each proxy row is mapped to its source row, so the result follows the current sort.
    for (int i = 0; i < proxy.rowCount(); ++i)
        rows.push_back(ModelOf(table).row(sort->mapToSource(proxy.index(i, 0)).row()));
    return rows;
}

const calc::StudyRow* ChosenStudyRow(const QTableView& table) {
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(table.model());
    // An empty table yields null, which ApplyStudyRow reports as no row meeting the criteria.
    if (proxy->rowCount() == 0) return nullptr;
    const QModelIndexList selected = table.selectionModel()->selectedRows();
    // With nothing selected, the first row in the shown order is used; under the study's own order
    // that is the cheapest.
    const QModelIndex shown = selected.isEmpty() ? proxy->index(0, 0) : selected.front();
    // The pointer stays valid only until the next SetRows replaces the rows.
    return &ModelOf(table).row(proxy->mapToSource(shown).row());
}

}  // namespace ui
