/*
 * Constructs the code field, passing the parent to the lookup-edit base that supplies all its
 * behaviour.
 */
#include "app/campo_codigo.h"

CampoCodigo::CampoCodigo(QWidget* padre) : TSuperAdoCombo(padre) {}
