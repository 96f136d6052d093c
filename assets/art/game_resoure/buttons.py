"""Buttons shared by every screen and dialog (the launch atlas): the in-level panel's top row, the
pause, success and failure dialogs, the store, the lack-of-coins dialog and the share bar.

A button is a row: its normal and pressed names, its size, its colour and its content (lib/controls.py).
Sizes follow the layouts: the top row holds buttons about 81 apart, so each is at most 80 wide;
the guide button is drawn at 1/1.04 of the slot it is stretched into; the dialog rows keep a gap
between neighbours and clear the store sign at (265, 92).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import controls  # noqa: E402
import icons  # noqa: E402

TOP = (78, 72)        # a top-row button
GUIDE = (75, 70)      # stretched by 1.04 x 1.0276 into a top-row slot
SOCIAL = (70, 82)     # the share bar's round buttons with their names, 81-85 apart, centred 41 under
                      # the window's top edge
DIALOG = (84, 84)     # the success and failure dialogs' row, 99 apart
PAUSE_ROW = (92, 92)  # the pause dialog's row, 108 apart
WIDE = (104, 56)      # the lack-of-coins dialog's pair, 109 apart
STORE = (116, 58)     # the store's pair, 130 apart, clear of the close button at (-188, -214)
FEEDBACK = (74, 71)   # stretched by 1.05 x 1.015 into a top-row slot

ROWS = [
    # normal, pressed, width, height, tone, content
    # The in-level panel's top row.
    ("shopping-1.png", "shopping-2.png", 80, 72, "orange", ("shop",)),
    ("tip-40-money-1.png", "tip-40-money-2.png", *TOP, "sky", ("top", "bulb", "提示", "zh", 40)),
    ("tip_40_money_1_en.png", "tip_40_money_2_en.png", *TOP, "sky", ("top", "bulb", "Hint", "en", 40)),
    ("pass-100-money-1.png", "pass-100-money-2.png", *TOP, "grape", ("top", "skip", "跳关", "zh", 100)),
    ("pass_100_money_1_en.png", "pass_100_money_2_en.png", *TOP, "grape", ("top", "skip", "Skip", "en", 100)),
    ("AD_delete_01.png", "AD_delete_02.png", *TOP, "red", ("top", "noads", "去广告", "zh")),
    ("AD_en_03.png", "AD_en_04.png", *TOP, "red", ("top", "noads", "No Ads", "en")),
    ("add_coin_00.png", "add_coin_01.png", *TOP, "green", ("top", "coins", "加金币", "zh")),
    ("add_coin_en.png", "add_coin_en_01.png", *TOP, "green", ("top", "coins", "Coins", "en")),
    ("guide_c_1.png", "guide_c_2.png", *GUIDE, "blue", ("top", "book", "玩法", "zh")),
    ("guide_e_1.png", "guide_e_2.png", *GUIDE, "blue", ("top", "book", "Guide", "en")),
    ("pause-1.png", "pause-2.png", 72, 72, "orange", ("round", "pause")),
    # The menu screens' top row shares the panel's family.
    ("feedback-1.png", "feedback-2.png", *FEEDBACK, "orange", ("top", "mail", "反馈", "zh")),
    ("feedback-1_en.png", "feedback-2_en.png", *FEEDBACK, "orange", ("top", "mail", "Tell us", "en")),
    # The share bar: the share button (menu screens), the help button (levels), the social row.
    ("share-1.png", "share-2.png", *TOP, "teal", ("top", "share", "分享", "zh")),
    ("share_1_en.png", "share_2_en.png", *TOP, "teal", ("top", "share", "Share", "en")),
    # The help button asks friends to help with the level: it says so.
    ("help-1.png", "help-2.png", *TOP, "teal", ("top", "help", "问好友", "zh")),
    ("help-1_en.png", "help-2_en.png", *TOP, "teal", ("top", "help", "Ask pals", "en")),
    ("qZone-1.png", "qZone-2.png", *SOCIAL, "qzone", ("named", "star", "QQ空间", "zh")),
    ("face_book_01.png", "face_book_02.png", *SOCIAL, "facebook", ("named", "letter_f", "Facebook", "en")),
    ("weixin-1.png", "weixin-2.png", *SOCIAL, "wechat", ("named", "chat", "微信", "zh")),
    ("weixin-1_en.png", "weixin-2_en.png", *SOCIAL, "wechat", ("named", "chat", "WeChat", "en")),
    ("sinaWeibo-1.png", "sinaWeibo-2.png", *SOCIAL, "weibo", ("named", "eye", "微博", "zh")),
    ("sinaWeibo-1_en.png", "sinaWeibo-2_en.png", *SOCIAL, "weibo", ("named", "eye", "Weibo", "en")),
    ("qWeibo-1.png", "qWeibo-2.png", *SOCIAL, "qweibo", ("named", "plane", "腾讯微博", "zh")),
    ("Twitter_01.png", "Twitter_02.png", *SOCIAL, "twitter", ("named", "bird", "Twitter", "en")),
    # The pause dialog.
    ("pause-home-1.png", "pause-home-2.png", *PAUSE_ROW, "orange", ("icon", "home")),
    ("pause-list-1.png", "pause-list-2.png", *PAUSE_ROW, "sky", ("icon", "levels")),
    ("back-1.png", "back-2.png", 76, 64, "blue", ("icon", "back")),
    # Its way back into the level: a play sign and a word, so it does not read as "leave".
    ("resume-1.png", "resume-2.png", *STORE, "green", ("icon_text", "play", "继续", "zh")),
    ("resume-1_en.png", "resume-2_en.png", *STORE, "green", ("icon_text", "play", "Resume", "en")),
    # The store's hanging sign: lit, then dim (the dim one is also its pressed picture).
    ("hang2.png", "hang1.png", 68, 108, "orange", ("hang", "商城", "zh")),
    ("hang_en2.png", "hang_en1.png", 68, 108, "orange", ("hang", "Shop", "en")),
    # The success and failure dialogs.
    ("level-list-1.png", "level-list-2.png", *DIALOG, "sky", ("icon", "levels")),
    ("restart-1.png", "restart-2.png", *DIALOG, "orange", ("icon", "restart")),
    ("next-1.png", "next-2.png", *DIALOG, "green", ("icon", "next")),
    ("win_weixin_01.png", "win_weixin_02.png", *DIALOG, "wechat", ("top", "chat", "分享", "zh")),
    ("win_weixin_01_en.png", "win_weixin_02_en.png", *DIALOG, "wechat", ("top", "chat", "Share", "en")),
    ("over_skip_01.png", "over_skip_02.png", 92, 84, "grape", ("top", "skip", "跳关", "zh", 100)),
    ("over_skip_01_en_1.png", "over_skip_01_en_2.png", 92, 84, "grape", ("top", "skip", "Skip", "en", 100)),
    # The lack-of-coins dialog (the English "Go" also removes the ads in the store).
    ("go_01.png", "go_02.png", *WIDE, "green", ("text", "去商城", "zh")),
    ("go_01_en.png", "go_02_en.png", *WIDE, "green", ("text", "Go!", "en")),
    ("no_01.png", "no_02.png", *WIDE, "red", ("text", "不用了", "zh")),
    ("no_01_en.png", "no_02_en.png", *WIDE, "red", ("text", "Not now", "en")),
    # The language switch of the title and about screens: the other language's name.
    ("lang_en_1.png", "lang_en_2.png", *WIDE, "blue", ("text", "English", "en")),
    ("lang_zh_1.png", "lang_zh_2.png", *WIDE, "blue", ("text", "中文", "zh")),
    # The store's remove-ads form.
    ("off_01.png", "off_02.png", *STORE, "red", ("icon_text", "noads", "去广告", "zh")),
    ("earn_01.png", "earn_02.png", *STORE, "green", ("icon_text", "coins", "赚金币", "zh")),
    ("add_coins_01.png", "add_coins_02.png", *STORE, "green", ("icon_text", "coins", "Earn", "en")),
    ("off_01_en.png", "off_02_en.png", *STORE, "red", ("icon_text", "noads", "No ads", "en")),
]


def music_tile():
    """The pause dialog's music icon: a green tile like the buttons beside it (it lies under an
    invisible touch area, so it has no pressed picture)."""
    w, h = PAUSE_ROW
    defs, body, (cx, cy), fh = controls.face(w, h, "green", False, "pauseMusic")
    line = k.tone("green")[3]
    return k.document(w, h, body + controls.sticker(lambda c: icons.draw("music", cx, cy, fh * 0.56, c), line), defs)


def music_off():
    """Laid over the music tile while the sound is off: a grey veil on the face and a red bar
    across the note. Same size and face as the tile, so it lines up exactly."""
    w, h = PAUSE_ROW
    inset = k.LINE / 2 + 0.5
    fw, fh = w - 2 * inset, h - 2 * inset - controls.LIP
    r = min(fh * 0.3, 18)
    red = k.tone("red")
    cx, cy = w / 2, inset + fh / 2
    d = fh * 0.34
    bar = f"M{k.num(cx - d)},{k.num(cy + d)} L{k.num(cx + d)},{k.num(cy - d)}"
    body = (k.rect(inset, inset, fw, fh + controls.LIP, rx=r, fill="#4b515c", opacity="0.55")
            + k.circle(cx, cy, d * 1.35, line=red[3], width=11)
            + k.path(bar, line=red[3], width=11)
            + k.circle(cx, cy, d * 1.35, line=red[0], width=6.5)
            + k.path(bar, line=red[0], width=6.5))
    return k.document(w, h, body)


IMAGES = controls.table(ROWS)
IMAGES["pause-music.png"] = music_tile
IMAGES["pause-close-music.png"] = music_off

k.main(IMAGES)
