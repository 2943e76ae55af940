// Level play is spread over its files: Inicio.cpp (the three starts, resume, restart,
// teardown), Datos.cpp (the level record), Vista.cpp (the view and camera), Interfaz.cpp (the
// HUD and tower placement), Hechizos.cpp (the spell bar), Ciclo.cpp (the game loop and the
// wave-start save), MenuJuego.cpp (speed, pause drawer, windows, leaving) and Fin.cpp (the end
// of a battle).
#include "level/Juego.h"
