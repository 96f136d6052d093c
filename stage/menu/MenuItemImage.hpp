// MenuItemImage: a MenuItemSprite whose images are whole image files. An empty
// selected or disabled file name means "no such image".
//
//     auto start = MenuItemImage::create("activate_recommend_bg.jpg", "activate_recommend_bg.jpg",
//                                        this, &StartShowLayer::startCallback);
#pragma once

#include <string>

#include "stage/menu/MenuItemSprite.hpp"

namespace stage {

class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "");
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    template <class T>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* target,
                                 void (T::*selector)(Object*)) {
        MenuItemImage* item = create(normalFile, selectedFile);
        if (item) item->setCallback(target, selector);
        return item;
    }

    bool init(const std::string& normalFile, const std::string& selectedFile,
              const std::string& disabledFile);
};

}  // namespace stage
