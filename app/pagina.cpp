#include "app/pagina.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campos.h"
#include "app/dialogo_fichero.h"
#include "app/dialogo_hallazgos.h"
#include "app/informe_pagina.h"
#include "app/preferencias_ventana.h"
#include "db/cerrojo.h"
#include "empresa/empresa.h"
#include "models/registro/registro_modelos.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/resumen.h"
#include "support/error.h"
#include "ventana_comun/mensajes.h"

using namespace modelos::ui;

namespace {

const char* const kDirDatosPorDefecto = "C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\";

std::string Texto(const QLineEdit* campo) {
    return campo->text().toStdString();
}

}  // namespace

Pagina::Pagina(EstadoVentana& estado, QString sufijo, QWidget* padre)
    : QWidget(padre), estado_(estado), sufijo_(std::move(sufijo)) {
    capa_ = new QVBoxLayout(this);
    capa_->setContentsMargins(4, 4, 4, 4);
    capa_->setSpacing(3);
    connect(qApp, &QApplication::focusChanged, this, &Pagina::FocoCambiado);
}

// ---- building blocks ---------------------------------------------------------

void Pagina::Cabecera(const QString& linea1, const QString& linea2) {
    auto* marco = new QFrame(this);
    marco->setFrameShape(QFrame::StyledPanel);
    marco->setFrameShadow(QFrame::Sunken);
    auto* texto = new QLabel(linea2.isEmpty() ? linea1 : linea1 + "\n" + linea2, marco);
    texto->setObjectName("Cabecera" + sufijo_);
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->setStyleSheet(QStringLiteral("color: maroon;"));
    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(4, 2, 4, 2);
    capa->addWidget(texto);
    capa_->addWidget(marco);
}

void Pagina::Fila(QGridLayout* rejilla, int fila, int columna, const QString& etiqueta,
                  QWidget* campo, int ancho) {
    auto* rotulo = new QLabel(etiqueta, campo->parentWidget());
    rotulo->setBuddy(campo);
    rejilla->addWidget(rotulo, fila, columna);
    rejilla->addWidget(campo, fila, columna + 1, 1, ancho);
}

QGroupBox* Pagina::Grupo(const QString& titulo, QGridLayout*& rejilla) {
    auto* grupo = new QGroupBox(titulo, this);
    rejilla = new QGridLayout(grupo);
    rejilla->setContentsMargins(4, 2, 4, 2);
    rejilla->setVerticalSpacing(2);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    capa_->addWidget(grupo);
    return grupo;
}

void Pagina::GrupoEmpresaAProcesar(const QString& nombreGrupo, const QString& dirInicial) {
    QGridLayout* rejilla = nullptr;
    GrupoEmpresa = Grupo(QStringLiteral("Empresa a procesar"), rejilla);
    GrupoEmpresa->setObjectName(nombreGrupo);
    // Paths keep their letter case: the disks the program reads from tell it apart.
    DirVantora = new CampoDirectorio(GrupoEmpresa);
    DirVantora->setObjectName("DirVantora" + sufijo_);
    DirVantora->setText(dirInicial);
    Fila(rejilla, 0, 0, QStringLiteral("Directorio de trabajo de Vantora v4.11"), DirVantora, 3);
    Codigo = CreaCampoCodigo(GrupoEmpresa, sufijo_ == "115" ? "codigo115" : "Codigo" + sufijo_, 3,
                             true, true);
    Fila(rejilla, 1, 0, QStringLiteral("Código"), Codigo);
    QString nombreEjercicio = sufijo_.isEmpty()  ? QStringLiteral("EJercicio")
                              : sufijo_ == "115" ? QStringLiteral("ejercicio115")
                                                 : "Ejercicio" + sufijo_;
    Ejercicio = CreaCampoCodigo(GrupoEmpresa, nombreEjercicio, 4, true, false);
    Fila(rejilla, 1, 2, QStringLiteral("Ejercicio"), Ejercicio);
    NombreEmpresa = new QLabel(GrupoEmpresa);
    NombreEmpresa->setObjectName("NombreEmpresa" + sufijo_);
    NombreEmpresa->setFrameShape(QFrame::Panel);
    NombreEmpresa->setFrameShadow(QFrame::Sunken);
    NombreEmpresa->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    rejilla->addWidget(NombreEmpresa, 2, 0, 1, 4);

    connect(DirVantora, &QLineEdit::textChanged, this, &Pagina::DirVantoraChange);
    AlSalir(DirVantora, [this] { return DirVantoraExit(); });
    AlSalirGrupo(GrupoEmpresa, [this] {
        SeleccionaEmpresaPagina();
        return true;  // errors of the selection are raised, not returned
    });
}

CampoDirectorio* Pagina::DirectorioExportacion(QGridLayout* rejilla, int fila) {
    DirExportacion = new CampoDirectorio(rejilla->parentWidget());
    DirExportacion->setObjectName("DirExportacion" + sufijo_);
    // Returns are written in a folder of the user's, never among the accounting
    // application's databases: the last one used on this page, or the default.
    DirExportacion->setText(DirectorioExportacionInicial(IdModelo()));
    Fila(rejilla, fila, 0, QStringLiteral("Directorio a exportar:"), DirExportacion, 3);
    AlSalir(DirExportacion, [this] { return DirExportacionExit(); });
    return DirExportacion;
}

void Pagina::Botones(QPushButton* adicional, const char* modeloDiseno) {
    auto* fila = new QHBoxLayout;
    Progreso = new QProgressBar(this);
    Progreso->setObjectName("Progreso" + sufijo_);
    Progreso->setTextVisible(false);
    Progreso->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
    Progreso->hide();
    fila->addWidget(Progreso, 1);
    fila->addStretch();
    if (adicional) fila->addWidget(adicional);
    if (modeloDiseno) {
        Diseno = new QComboBox(this);
        Diseno->setObjectName("Diseno" + sufijo_);
        for (const std::string& n : modelos::EleccionesDiseno(modeloDiseno))
            Diseno->addItem(QString::fromStdString(n));
        auto* etiqueta = new QLabel(QStringLiteral("&Diseño"), this);
        etiqueta->setBuddy(Diseno);
        fila->addWidget(etiqueta);
        fila->addWidget(Diseno);
    }
    Exportar = new QPushButton(QStringLiteral("&Exportar"), this);
    Exportar->setObjectName("Exportar" + sufijo_);
    Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    Cerrar->setObjectName("Cerrar" + sufijo_);
    // Created last, so that the keys still lead from the last field to "&Exportar".
    Revisar = new QPushButton(QStringLiteral("&Revisar"), this);
    Revisar->setObjectName("Revisar" + sufijo_);
    VerFichero = new QPushButton(QStringLiteral("&Ver fichero"), this);
    VerFichero->setObjectName("VerFichero" + sufijo_);
    VerFichero->setEnabled(false);
    for (QPushButton* boton : {Revisar, Exportar, VerFichero, Cerrar}) {
        boton->setAutoDefault(true);  // Enter presses the button that has the focus
        fila->addWidget(boton);
    }
    capa_->addStretch();
    capa_->addLayout(fila);
    connect(Exportar, &QPushButton::clicked, this, &Pagina::ExportarClick);
    connect(Revisar, &QPushButton::clicked, this, &Pagina::RevisarClick);
    connect(VerFichero, &QPushButton::clicked, this, &Pagina::VerFicheroClick);
    connect(Cerrar, &QPushButton::clicked, this, &Pagina::CerrarPulsado);
}

std::string Pagina::DisenoElegido() const {
    return Diseno ? Diseno->currentText().toStdString() : std::string(modelos::kClasico);
}

// ---- opening the page --------------------------------------------------------

// The page opens with the company chosen last on any page, or else with that
// of the start-up arguments, loaded as if the user had left its group: name,
// dates, periods and banks are there before anything is typed. A company that
// cannot be selected leaves the fields filled and the name empty: leaving the
// group says why.
void Pagina::IniciaPagina() {
    const auto& p = estado_.parametros;
    if (estado_.empresa) {
        DirVantora->setText(QString::fromStdString(estado_.empresa->DirDatos));
        Codigo->setText(QString::number(estado_.empresa->Fila.Codigo));
        Ejercicio->setText(QString::number(estado_.empresa->Fila.Ejercicio));
    } else if (!QString::fromStdString(p.ParamRuta).trimmed().isEmpty()) {
        DirVantora->setText(QString::fromStdString(p.ParamRuta));
        Codigo->setText(QString::number(p.ParamCodigo));
        Ejercicio->setText(QString::number(p.ParamEjercicio));
    } else {
        return;
    }
    CargaEmpresa();
}

void Pagina::CargaEmpresa() {
    if (modelos::ContextoEmpresa* ctx = EmpresaDeLaPagina()) {
        NombreEmpresa->setText(QString::fromStdString(ctx->Fila.Nombre));
        TrasSeleccion(*ctx);
        return;
    }
    try {
        SeleccionaEmpresaPagina();
    } catch (const std::exception&) {
        NombreEmpresa->clear();
    }
}

void Pagina::AlAbrir() {
    DirVantora->setFocus(Qt::OtherFocusReason);
}

// ---- exit checks -------------------------------------------------------------

void Pagina::AlSalir(QWidget* campo, std::function<bool()> manejador) {
    salidas_.emplace_back(campo, std::move(manejador));
}

void Pagina::AlSalirGrupo(QGroupBox* grupo, std::function<bool()> manejador) {
    salidasGrupo_.emplace_back(grupo, std::move(manejador));
}

// The field's own check runs first, then that of the group it leaves. Moving
// to "&Cerrar" runs nothing, so the page can always be left; so does a move
// to another window (a message box, a dialog).
void Pagina::FocoCambiado(QWidget* antes, QWidget* ahora) {
    if (enSalida_ || !antes || !ahora || !isVisible() || !isAncestorOf(antes)) return;
    if (ahora->window() != window() || ahora == Cerrar) return;
    QScopedValueRollback<bool> guarda(enSalida_, true);
    for (const auto& [campo, manejador] : salidas_)
        if (campo == antes && !Ejecuta(antes, manejador)) return;
    for (const auto& [grupo, manejador] : salidasGrupo_)
        if (grupo->isAncestorOf(antes) && !grupo->isAncestorOf(ahora) && !Ejecuta(antes, manejador))
            return;
}

bool Pagina::Ejecuta(QWidget* campo, const std::function<bool()>& manejador) {
    try {
        if (manejador()) return true;
        campo->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& e) {
        campo->setFocus(Qt::OtherFocusReason);
        MuestraError(this, QString::fromUtf8(e.what()));
    }
    return false;
}

// Opens the master database of the data directory; the field gains its final
// separator. A master database that cannot be opened is reported without
// raising, in an information box on page 303.
bool Pagina::DirVantoraExit() {
    std::string directorio = Texto(DirVantora);
    if (directorio.empty()) {
        directorio = kDirDatosPorDefecto;
        DirVantora->setText(QString::fromStdString(directorio));
    } else if (!std::filesystem::is_directory(directorio)) {
        throw modelos::ErrorDirectorioDeDatos(directorio);
    } else {
        directorio = modelos::CompletaDirectorio(directorio);
        if (directorio != Texto(DirVantora))
            DirVantora->setText(QString::fromStdString(directorio));
    }
    try {
        modelos::AbreBaseMaestro(directorio);
        return true;
    } catch (const std::exception& e) {
        DirVantora->setFocus(Qt::OtherFocusReason);
        const QString texto = QString::fromUtf8(e.what());
        MaestroEnInformacion() ? MuestraInformacion(this, texto) : MuestraError(this, texto);
        return false;
    }
}

void Pagina::DirVantoraChange() {
    if (Codigo->ValorNumerico() == 0 && Ejercicio->ValorNumerico() == 0) {
        Codigo->clear();
        Ejercicio->clear();
    }
    NombreEmpresa->clear();
}

// An empty field is named as such: there is no company to look for yet.
bool Pagina::SeleccionaEmpresaPagina() {
    if (Codigo->text().trimmed().isEmpty()) throw modelos::Error("Falta el código de la empresa.");
    if (Ejercicio->text().trimmed().isEmpty()) throw modelos::Error("Falta el ejercicio.");
    auto ctx = modelos::SeleccionaEmpresa(modelos::CompletaDirectorio(Texto(DirVantora)),
                                          Codigo->ValorNumerico(), Ejercicio->ValorNumerico());
    NombreEmpresa->setText(QString::fromStdString(ctx.Fila.Nombre));
    estado_.empresa = std::move(ctx);
    TrasSeleccion(*estado_.empresa);
    return true;
}

bool Pagina::DirExportacionExit() {
    if (Texto(DirExportacion).empty()) {
        DirExportacion->setText(DirectorioExportacionPorDefecto());
        return false;
    }
    CreaDirectorioPorDefecto(DirExportacion->text());
    const std::string completo = modelos::ValidaDirectorioExportacion(Texto(DirExportacion));
    if (completo != Texto(DirExportacion))
        DirExportacion->setText(QString::fromStdString(completo));
    return true;
}

// The bank code follows the account as it changes, typed or chosen in the
// lookup, and shows from its first digit. An account that is not in the chart
// of accounts (one still being typed) leaves the code shown.
void Pagina::CuentaBanco(CampoCodigo* cuenta, QLineEdit* ncc) {
    const auto muestra = [this, cuenta, ncc] {
        if (!estado_.empresa || !estado_.empresa->BaseEmpresa) return;
        if (auto codigo = modelos::NccDeCuenta(*estado_.empresa->BaseEmpresa, Texto(cuenta))) {
            ncc->setText(QString::fromStdString(*codigo));
            ncc->setCursorPosition(0);
        }
    };
    // While the text changes a failure waits for the exit check to be shown.
    connect(cuenta, &QLineEdit::textChanged, this, [muestra] {
        try {
            muestra();
        } catch (const std::exception&) {
        }
    });
    AlSalir(cuenta, [muestra] {
        muestra();
        return true;
    });
}

// ---- export ------------------------------------------------------------------

modelos::ContextoEmpresa* Pagina::EmpresaDeLaPagina() {
    if (!estado_.empresa) return nullptr;
    auto& ctx = *estado_.empresa;
    if (ctx.Fila.Codigo != Codigo->ValorNumerico() ||
        ctx.Fila.Ejercicio != Ejercicio->ValorNumerico() ||
        ctx.DirDatos != modelos::CompletaDirectorio(Texto(DirVantora)))
        return nullptr;
    return &ctx;
}

int Pagina::EjercicioPeriodos() const {
    return estado_.empresa ? estado_.empresa->Empresa.EjercicioPeriodos : 0;
}

std::string Pagina::IdModelo() const {
    return sufijo_.isEmpty() ? "347" : sufijo_.toStdString();
}

QString Pagina::MensajeFinal() const {
    return QString::fromStdString(modelos::BuscaModelo(IdModelo()).mensajeFinal);
}

// The company of the page, once the exit checks of the field that had the
// focus have run (the button takes it); nullptr when there is nothing to do yet.
modelos::ContextoEmpresa* Pagina::EmpresaLista(QPushButton* boton) {
    if (estado_.exportando) return nullptr;
    boton->setFocus(Qt::OtherFocusReason);
    if (window()->focusWidget() != boton) return nullptr;
    modelos::ContextoEmpresa* ctx = EmpresaDeLaPagina();
    if (!ctx) {
        // The company selected last is not the one this page names: select it
        // now and let the user look at what that changed before going on.
        if (Ejecuta(Codigo, [this] { return SeleccionaEmpresaPagina(); }))
            MuestraInformacion(this, QStringLiteral("Se ha seleccionado la empresa de la página. "
                                                    "Revise los datos y vuelva a exportar."));
        return nullptr;
    }
    return ctx;
}

void Pagina::ExportarClick() {
    modelos::ContextoEmpresa* ctx = EmpresaLista(Exportar);
    if (!ctx) return;
    CreaDirectorioPorDefecto(DirExportacion->text());
    EjecutaExportacion(*ctx);
}

// The findings open in a dialog of their own, which leaves the window free.
void Pagina::RevisarClick() {
    modelos::ContextoEmpresa* ctx = EmpresaLista(Revisar);
    if (!ctx) return;
    modelos::Hallazgos hallazgos;
    const QString error = EjecutaConPagina(
        *ctx, [&](modelos::Informe& informe) { hallazgos = Revisa(*ctx, informe); });
    Revisar->setFocus(Qt::OtherFocusReason);
    if (!error.isEmpty()) return MuestraError(this, error + ListaAvisos());
    if (!avisos_.isEmpty()) MuestraInformacion(this, ListaAvisos().trimmed());
    auto* dialogo = new DialogoHallazgos(
        QStringLiteral("Revisión del modelo %1").arg(sufijo_.isEmpty() ? "347" : sufijo_),
        std::move(hallazgos), this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
}

// The page stays disabled while the work runs: the window repaints and the
// bar moves, but no value can change and no second run can start.
QString Pagina::EjecutaConPagina(modelos::ContextoEmpresa& ctx,
                                 const std::function<void(modelos::Informe&)>& trabajo) {
    InformePagina informe(this, Progreso);
    QString error;
    estado_.exportando = true;
    setEnabled(false);
    try {
        // A command-line run on the same company waits meanwhile, and this waits for one.
        modelos::db::CerrojoAlmacen cerrojo(ctx.BaseEmpresa->RutaAlmacen());
        informe.Inicia(1);
        trabajo(informe);
        informe.Completa();
        avisos_ = informe.Avisos();
    } catch (const std::exception& e) {
        avisos_ = informe.Avisos();
        error = QString::fromUtf8(e.what());
        if (error.isEmpty()) error = QStringLiteral("Error desconocido.");
    }
    Progreso->hide();
    setEnabled(true);
    estado_.exportando = false;
    return error;
}

void Pagina::EjecutaExportacion(modelos::ContextoEmpresa& ctx) {
    std::filesystem::path escrito;
    const QString error =
        EjecutaConPagina(ctx, [&](modelos::Informe& informe) { escrito = Exporta(ctx, informe); });
    Exportar->setFocus(Qt::OtherFocusReason);
    if (!error.isEmpty()) return MuestraError(this, error + ListaAvisos());
    escrito_ = escrito;
    VerFichero->setEnabled(true);
    GuardaDirectorioExportacion(IdModelo(), DirExportacion->text());
    MuestraInformacion(this, MensajeFinal() + ListaAvisos() + Resumen(escrito));
}

// The warnings of the last run, one per line under a heading; empty when none.
QString Pagina::ListaAvisos() const {
    if (avisos_.isEmpty()) return {};
    QString texto = QStringLiteral("\n\nAvisos:");
    for (const QString& aviso : avisos_) texto += QStringLiteral("\n• ") + aviso;
    return texto;
}

void Pagina::VerFicheroClick() {
    if (escrito_.empty()) return;
    auto* dialogo = new DialogoFichero(escrito_, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
}

// What was written, read back from the file, below the end message. The file
// is there: a summary that cannot be made is left out rather than shown as a
// failure.
QString Pagina::Resumen(const std::filesystem::path& escrito) const {
    try {
        const auto resumen =
            modelos::ResumenFichero(IdModelo(), escrito, PeriodoUsado().toStdString());
        return "\n\n" + QString::fromStdString(modelos::ResumenEnTexto(resumen)).trimmed();
    } catch (const std::exception&) {
        return {};
    }
}
