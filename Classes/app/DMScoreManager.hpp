// DMScoreManager: turns the ad wall's running point total, as the shell reports it,
// into coins: each new point is one coin, credited exactly once. The first credit
// ever also removes the advertisements and says so in a message box.
//
// Its one instance exists from the moment the library is loaded.
//
//     DMScoreManager::shareDMScoreManager()->updata(30);   // stored 0: +30 coins
//     DMScoreManager::shareDMScoreManager()->updata(30);   // nothing new
//     DMScoreManager::shareDMScoreManager()->updata(45);   // +15 coins
#pragma once

class DMScoreManager {
  public:
    static constexpr const char* kGiftTitle = "嘟嘟嘟，好消息！好消息！";
    static constexpr const char* kGiftText = "送了金币还移除了烦人的广告！继续做任务还能获取更多金币哦";

    static DMScoreManager* shareDMScoreManager();

    // `total` is the ad wall's cumulative points; a total at or below the stored one
    // credits nothing.
    void updata(int total);
};
