/*
 * Builds the dialog layer and passes the scene's layer to setSceneScale; a failed init returns
 * null before any squeeze.
 */
#include "game/chain/exitMenu.h"

std::shared_ptr<exitMenu> exitMenu::createExitMenu(engine::Node* menu, engine::Node* layer) {
    auto dialog = std::make_shared<exitMenu>();
    if (!dialog->init()) return nullptr;
    dialog->setName("exitMenu");
    dialog->menu_ = menu;
    dialog->sceneLayer_ = layer;
    dialog->setSceneScale(layer);
    return dialog;
}
