/*
 * Implements a table view that can lay a second QTableView over its left edge, showing only column
 * 0, so that column stays put while the others scroll sideways. The overlay shares the grid's
 * model and selection model and follows its vertical scrolling in both directions. It also copies
 * the width of column 0 and every row height. ColocaFija repositions it after resizes, column
 * resizes and model resets.
 */
#include "lookup/rejilla_datos.h"

#include <QHeaderView>
#include <QScrollBar>

RejillaDatos::RejillaDatos(QWidget* padre) : QTableView(padre) {}

void RejillaDatos::setModel(QAbstractItemModel* modelo) {
    QTableView::setModel(modelo);
    if (fija_) fija_->setModel(modelo);
}

void RejillaDatos::FijaPrimeraColumna(bool fijar) {
    // Does nothing when the grid is already in the requested state.
    if (fijar == PrimeraFijada()) return;
    if (!fijar) {
        // Deleting the overlay ends each connection made below, since each has fija_ or its scroll
        // bar as receiver, context or sender.
        delete fija_;
        fija_ = nullptr;
        return;
    }
    fija_ = new QTableView(this);
    fija_->setObjectName(QStringLiteral("ColumnaFija"));
    fija_->setModel(model());
    // Sharing the selection model makes a selection in either view show in both.
    fija_->setSelectionModel(selectionModel());
    fija_->setFocusPolicy(Qt::NoFocus);
    fija_->verticalHeader()->hide();
    fija_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fija_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setEditTriggers(editTriggers());
    fija_->setFont(font());
    fija_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Lowers the grid's viewport under the overlay so the overlay is drawn on top of column 0.
    viewport()->stackUnder(fija_);
    MuestraSoloPrimera();
    connect(model(), &QAbstractItemModel::modelReset, fija_, [this] { MuestraSoloPrimera(); });
    connect(model(), &QAbstractItemModel::columnsMoved, fija_, [this] { MuestraSoloPrimera(); });
    // The scroll bars are linked both ways. setValue with an unchanged value emits nothing, so the
    // pair does not loop.
    connect(fija_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fija_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, fija_,
            [this](int seccion, int, int ancho) {
                if (seccion == 0) fija_->setColumnWidth(0, ancho);
                ColocaFija();
            });
    fija_->show();
    ColocaFija();
}

// Hides every column but 0 and copies the grid's column 0 width and each row height, one row at a
// time.
void RejillaDatos::MuestraSoloPrimera() {
    if (!fija_ || !model()) return;
    for (int c = 0; c < model()->columnCount(); ++c) fija_->setColumnHidden(c, c != 0);
    fija_->setColumnWidth(0, columnWidth(0));
    for (int f = 0; f < model()->rowCount(); ++f) fija_->setRowHeight(f, rowHeight(f));
    ColocaFija();
}

void RejillaDatos::ColocaFija() {
    if (!fija_) return;
    // Placed just right of the vertical header and inside the frame, it is as wide as column 0 and
    // as tall as the viewport plus the header, so its own header covers the grid's first header
    // section.
    fija_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                       viewport()->height() + horizontalHeader()->height());
}

void RejillaDatos::resizeEvent(QResizeEvent* evento) {
    QTableView::resizeEvent(evento);
    ColocaFija();
}

// With a fixed column, a cell scrolled into view must not end up under it.
void RejillaDatos::scrollTo(const QModelIndex& indice, ScrollHint pista) {
    // A cell of column 0 is scrolled to through column 1 of the same row. The row comes into view
    // without moving left to uncover column 0, which the overlay already shows. With a single
    // column, std::min picks column 0.
    if (!fija_ || indice.column() > 0) {
        QTableView::scrollTo(indice, pista);
        return;
    }
    QTableView::scrollTo(model()->index(indice.row(), std::min(1, model()->columnCount() - 1)),
                         pista);
}

void RejillaDatos::ConfirmaEditor() {
    // With no editor on the current cell, nothing happens. Otherwise the editor's value is
    // committed through the delegate and the editor closes, with no move to another cell.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}
