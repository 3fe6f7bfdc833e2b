#include "catalogue/DataManager.h"

DataManager& DataManager::shared() {
  static DataManager* instance = new DataManager;  // never destroyed: readers may run at exit
  return *instance;
}
