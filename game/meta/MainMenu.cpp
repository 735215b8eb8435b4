// The main menu's static flags.
#include "game/meta/MainMenu.h"

bool MainMenu::isGold = false;
bool MainMenu::isCash = false;
bool MainMenu::isEnergy = false;
bool MainMenu::isSound = true;
