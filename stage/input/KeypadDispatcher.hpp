// KeypadDispatcher: the back and menu keys, delivered to every registered handler
// (in order of registration), also while the director is paused. Handlers that are
// Objects are kept alive while they are called.
#pragma once

#include <vector>

namespace stage {

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
  public:
    void add(KeypadDelegate* handler);
    void remove(KeypadDelegate* handler);
    [[nodiscard]] bool isRegistered(const KeypadDelegate* handler) const;
    void removeAll() { handlers_.clear(); }

    void backClicked();
    void menuClicked();

  private:
    std::vector<KeypadDelegate*> handlers_;
};

}  // namespace stage
