#pragma once
// The battle world's makers: the controller, the units, the ghost and the trail.
#include <memory>

#include "app/Datos.h"
#include "battle/Avatar.h"
#include "battle/CatalogoCriaturas.h"
#include "battle/CatalogoTorres.h"
#include "battle/Control.h"
#include "battle/Criatura.h"
#include "battle/Efecto.h"
#include "battle/Magia.h"
#include "battle/Proyectil.h"
#include "battle/Registros.h"
#include "battle/Torre.h"

namespace Fabrica {
// One controller per battle, made after the level record, the level view (row layers) and
// the HUD exist. profundidad holds the row layers at [1..alto].
std::shared_ptr<Control> controlFabrica(DatosNivel& datos, InterfazJuego& interfaz,
                                        const std::vector<engine::ObjectPtr>& profundidad, int slot,
                                        Partidas& saved);
}  // namespace Fabrica
