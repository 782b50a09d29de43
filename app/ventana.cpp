/*
 * Builds the main window: a stack holding a home page and the eight model pages, plus an
 * "Operaciones" menu whose entries open the pages by number. Opening a page initialises it and
 * greys the menu; the pages' close signal returns to the home page and enables the menu again. The
 * shared state's exporting flag makes Esc do nothing and stops the window from closing while an
 * export runs.
 */
#include "app/ventana.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/campo_directorio.h"
#include "app/consultas_ventana.h"
#include "app/escala.h"
#include "app/habilita_menu.h"
#include "app/pagina111.h"
#include "app/pagina115.h"
#include "app/pagina180.h"
#include "app/pagina190.h"
#include "app/pagina303.h"
#include "app/pagina340.h"
#include "app/pagina347.h"
#include "app/pagina390.h"
#include "models/340/cuentas_contado.h"

using namespace modelos::ui;

namespace {

// No menu entry carries it: disabling "all but the tag 255" greys the whole menu.
constexpr int kEtiquetaSiempreActiva = 255;

QPixmap Logotipo() {
    // Paints a 320×200 vertical gradient. The title sits in the rect shortened by 40 at the
    // bottom, and the list of models in the rect moved down by 60.
    QPixmap imagen(320, 200);
    QPainter pintor(&imagen);
    QLinearGradient degradado(0, 0, 0, 200);
    degradado.setColorAt(0, QColor(0, 0, 128));
    degradado.setColorAt(1, QColor(70, 110, 180));
    pintor.fillRect(imagen.rect(), degradado);
    pintor.setPen(Qt::white);
    QFont letra(QStringLiteral("Sans Serif"), 26, QFont::Bold);
    pintor.setFont(letra);
    pintor.drawText(imagen.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter,
                    QStringLiteral("Modelos"));
    letra.setPointSize(12);
    letra.setBold(false);
    pintor.setFont(letra);
    pintor.drawText(imagen.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter,
                    QStringLiteral("347 · 340 · 115 · 180 · 303 · 390 · 111 · 190"));
    return imagen;
}

// The same settings file the 340 export reads: Modelos.ini beside the program
// while it can be written there, otherwise in the user's configuration folder.
std::filesystem::path FicheroConfiguracion() {
    // The folder passed is the folder of the running program.
    return modelos::FicheroCuentasContado(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace

VentanaModelo::VentanaModelo(modelos::ParametrosArranque parametros, QWidget* padre)
    : QMainWindow(padre) {
    // Set before any page is built, since each page is given a reference to estado_.
    estado_.parametros = std::move(parametros);
    estado_.ficheroConfiguracion = FicheroConfiguracion();
    setObjectName(QStringLiteral("FModelo"));
    setWindowTitle(QStringLiteral("Exportación Modelos de Hacienda"));
    setFont(LetraDiseno());
    // The size is worked out now but applied only after every widget exists.
    const QSize tamano = FixResolution(this, TamanoDiseno());

    pila_ = new QStackedWidget(this);
    pila_->setObjectName(QStringLiteral("paginas"));
    setCentralWidget(pila_);
    // The home page is added to the stack first, ahead of all the model pages.
    principal_ = CreaPrincipal();
    pila_->addWidget(principal_);
    // The menu entries follow this order. Entry i opens number i+1, so "Generar Modelo 180" (i=3)
    // opens number 4, the same number the leased-properties entry uses.
    paginas_ = {new Pagina347(estado_, pila_), new Pagina340(estado_, pila_),
                new Pagina115(estado_, pila_), new Pagina180(estado_, pila_),
                new Pagina303(estado_, pila_), new Pagina390(estado_, pila_),
                new Pagina111(estado_, pila_), new Pagina190(estado_, pila_)};
    // The code fields look their rows up through the window's three binders.
    auto* consultas = new ConsultasVentana(estado_, this);
    for (Pagina* pagina : paginas_) {
        pila_->addWidget(pagina);
        // Every page's close signal leads back to the home page.
        connect(pagina, &Pagina::CerrarPulsado, this, &VentanaModelo::CerrarClick);
        consultas->EnlazaPagina(*pagina);
    }
    CreaMenu();
    pila_->setCurrentWidget(principal_);

    AplicaTamano(this, tamano);
    // screen() may be null. In that case the window keeps its position instead of being centred on
    // the available area.
    if (QScreen* pantalla = screen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}

QWidget* VentanaModelo::CreaPrincipal() {
    auto* pagina = new QWidget(pila_);
    pagina->setObjectName(QStringLiteral("Principal"));
    auto* capa = new QVBoxLayout(pagina);
    auto* imagen = new QLabel(pagina);
    imagen->setObjectName(QStringLiteral("Imagen"));
    imagen->setPixmap(Logotipo());
    imagen->setFixedSize(320, 200);
    auto* texto = new QLabel(QStringLiteral("Módulo de generación de los modelos de hacienda\n"
                                            "a partir de los datos de Vantora"),
                             pagina);
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet(QStringLiteral("font-weight: bold;"));
    capa->addStretch();
    capa->addWidget(imagen, 0, Qt::AlignCenter);
    capa->addWidget(texto);
    capa->addStretch();
    return pagina;
}

void VentanaModelo::CreaMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Operaciones"));
    operaciones_ = menu->menuAction();
    const struct {
        const char* texto;
        const char* nombre;
    } entradas[] = {
        {"Generar Modelo 347", "GenerarModelo3471"}, {"Generar Modelo 340", "GenerarModelo3401"},
        {"Generar Modelo 115", "GenerarModelo1151"}, {"Generar Modelo 180", "GenerarModelo1801"},
        {"Generar Modelo 303", "GenerarModelo3031"}, {"Generar Modelo 390", "GenerarModelo3901"},
        {"Generar Modelo 111", "GenerarModelo1111"}, {"Generar Modelo 190", "GenerarModelo1901"}};
    for (int i = 0; i < static_cast<int>(std::size(entradas)); ++i) {
        QAction* entrada = menu->addAction(QString::fromUtf8(entradas[i].texto));
        entrada->setObjectName(QString::fromUtf8(entradas[i].nombre));
        // i is captured by value, so each entry keeps its own number.
        connect(entrada, &QAction::triggered, this, [this, i] { AbrePagina(i + 1); });
    }
    // The register of leased properties lives on the 180 page: the entry opens
    // it there with its button ready, so that the page's company is the one used.
    QAction* inmuebles = menu->addAction(QStringLiteral("Inmuebles arrendados"));
    inmuebles->setObjectName(QStringLiteral("InmueblesArrendados"));
    connect(inmuebles, &QAction::triggered, this, [this] {
        // The page is opened first, so the focus is set after AlAbrir has run on it.
        AbrePagina(4);
        if (auto* p180 = qobject_cast<Pagina180*>(PaginaNumero(4))) p180->Inmuebles180->setFocus();
    });
    QAction* salir = menu->addAction(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("Salie1"));
    connect(salir, &QAction::triggered, this, &QWidget::close);
}

void VentanaModelo::AbrePagina(int numero) {
    Pagina* pagina = PaginaNumero(numero);
    pila_->setCurrentWidget(pagina);
    // The order is: show the page, initialise it, grey the menu, then run its opening step.
    pagina->IniciaPagina();
    // With false every entry is greyed, since no entry carries tag 255.
    HabilitaMenu(menuBar(), false, false, kEtiquetaSiempreActiva);
    pagina->AlAbrir();
}

void VentanaModelo::CerrarClick() {
    pila_->setCurrentWidget(principal_);
    // Enables the whole menu again once the home page is showing.
    HabilitaMenu(menuBar(), true, false, kEtiquetaSiempreActiva);
}

// Esc reaches the window itself only when no control holds the focus.
void VentanaModelo::keyPressEvent(QKeyEvent* evento) {
    QWidget* foco = QApplication::focusWidget();
    if (evento->key() == Qt::Key_Escape && !estado_.exportando && (!foco || foco == this)) {
        // Clicks the Cerrar button of the first page in paginas_, whichever page is showing.
        paginas_[0]->Cerrar->click();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

// A running export keeps the window: it owns the databases the export uses.
void VentanaModelo::closeEvent(QCloseEvent* evento) {
    if (estado_.exportando) {
        // Ignoring the event keeps the window open.
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}
