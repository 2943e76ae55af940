#pragma once
// Asset folders: each is put straight in front of a file name ("Sonidos/" + "sonido_tap.ogg").
// Set once at start-up and constant afterwards.
#include <string>

inline const std::string CRIATURAS = "Criaturas/";
inline const std::string INTERFAZ = "Interfaz/";
inline const std::string MENU = "Menu/";
inline const std::string NIVELES = "Niveles/";
inline const std::string SONIDOS = "Sonidos/";
inline const std::string TORRES = "Torres/";

// While true, level play marks every grid cell with a translucent red square.
inline bool debugself = false;
