#include "form/controls.h"

#include <stdexcept>
#include <string>

namespace {

using K = TControlKind;
using F = TControlFont;
constexpr unsigned akLB = akLeft | akBottom;
constexpr unsigned akRB = akRight | akBottom;
constexpr unsigned akTR = akTop | akRight;
constexpr unsigned akLTR = akLeft | akTop | akRight;
constexpr unsigned akLRB = akLeft | akRight | akBottom;

}  // namespace

const std::vector<TControlDesc>& FormControls() {
    static const std::vector<TControlDesc> controls = {
        // On the window.
        {"lbUrl1", K::Link, "frmMain", {8, 284, 122, 13}, akLB, "", "", F::Normal, true},
        {"lbUrl2", K::Link, "frmMain", {8, 303, 92, 13}, akLB, "", "Мой сайт", F::Normal, true},
        {"lbQIP", K::Label, "frmMain", {32, 51, 30, 13}, akDefault, "Куда:", "Папка для истории QIP'а", F::Normal,
         false},
        {"lbStatus", K::Label, "frmMain", {8, 79, 40, 13}, akDefault, "Статус:", "", F::Normal, false},
        {"btnConvert", K::Button, "frmMain", {231, 279, 120, 25}, akRB, "Конвертировать",
         "Начать конвертирование в формат QIP 2005", F::Normal, true},
        {"pbConv", K::ProgressBar, "frmMain", {231, 303, 120, 12}, akRB, "", "", F::Normal, true},
        {"gbHistIn", K::GroupBox, "frmMain", {8, 8, 169, 90}, akDefault, "Исходная история", "", F::Normal, true},
        {"gbHistOut", K::GroupBox, "frmMain", {183, 8, 169, 90}, akDefault, "Сохранение истории", "", F::Normal,
         true},
        {"pcMain", K::PageControl, "frmMain", {8, 104, 343, 169}, akAll, "", "", F::Normal, true},
        // The source group.
        {"sbInHist", K::SpeedButton, "gbHistIn", {152, 15, 14, 21}, akTR, "", "", F::Normal, true},
        {"lbInNick", K::Label, "gbHistIn", {3, 62, 23, 13}, akLB, "Ник:", "Ваш ник в истории телефона", F::Normal,
         true},
        {"edHistIn", K::Edit, "gbHistIn", {3, 16, 149, 21}, akLTR, "", "Папка с историей мобильного клиента",
         F::Normal, true},
        {"cbSubDirs", K::CheckBox, "gbHistIn", {3, 39, 129, 17}, akDefault, "Искать в подпапках", "", F::Normal,
         true},
        {"edInNick", K::Edit, "gbHistIn", {32, 62, 131, 21}, akLRB, "Я", "Ваш ник в истории телефона (\"Я\", \"me\")",
         F::Bold, true},
        // The output group.
        {"sbHistOut", K::SpeedButton, "gbHistOut", {152, 15, 14, 21}, akTR, "", "", F::Normal, true},
        {"lbNick", K::Label, "gbHistOut", {3, 62, 54, 26}, akLB, "Желаемый ник:", "Ваш ник", F::Normal, true},
        {"edHistOut", K::Edit, "gbHistOut", {3, 15, 149, 21}, akLTR, "", "Папка для истории", F::Normal, true},
        {"rbQIP", K::RadioButton, "gbHistOut", {3, 42, 39, 17}, akDefault, "QIP", "", F::Normal, true},
        {"edNick", K::Edit, "gbHistOut", {61, 62, 105, 21}, akLRB, "", "Ваш ник", F::Bold, true},
        {"cbOptNick", K::CheckBox, "gbHistOut", {63, 42, 103, 17}, akRB, "Ник из истории", "", F::Normal, true},
        // The pages.
        {"tsLog", K::Page, "pcMain", {0, 0, 335, 141}, akAll, "Статус", "", F::Normal, true},
        {"tsOptions", K::Page, "pcMain", {0, 0, 335, 141}, akAll, "Настройки", "", F::Normal, true},
        {"tsViewer", K::Page, "pcMain", {0, 0, 335, 141}, akAll, "Просмотрщик", "", F::Normal, true},
        {"memoLog", K::Memo, "tsLog", {0, 0, 335, 141}, akAll, "", "", F::LogBold, true},
        {"btnXu", K::Button, "tsOptions", {323, 144, 75, 25}, akDefault, "(-_-)", "", F::Normal, true},
        {"rgFileExists", K::RadioGroup, "tsOptions", {3, 0, 145, 65}, akDefault, "Если файл существует", "",
         F::Normal, true},
        {"rgFileExistsItem0", K::RadioItem, "rgFileExists", {8, 14, 133, 16}, akDefault, "дописать", "", F::Normal,
         true},
        {"rgFileExistsItem1", K::RadioItem, "rgFileExists", {8, 30, 133, 16}, akDefault, "заменить", "", F::Normal,
         true},
        {"rgFileExistsItem2", K::RadioItem, "rgFileExists", {8, 46, 133, 16}, akDefault, "пропустить", "",
         F::Normal, true},
        {"cbGenSec", K::CheckBox, "tsOptions", {3, 71, 145, 42}, akDefault,
         "Генерировать секунды для сообщений с одинаковым временем", "", F::Normal, true},
        {"cbBackUp", K::CheckBox, "tsOptions", {154, 0, 169, 30}, akDefault, "Делать резервные копии измененных файлов",
         "", F::Normal, true},
        {"cbSkipDups", K::CheckBox, "tsOptions", {154, 36, 169, 30}, akDefault, "Не добавлять повторяющиеся сообщения",
         "Сообщения, которые уже есть в файле, не добавляются повторно", F::Normal, true},
        {"lblMesCount", K::Label, "tsViewer", {260, 48, 62, 13}, akTR, "Сообщений:", "", F::Normal, true},
        {"memoViewer", K::Memo, "tsViewer", {0, 0, 254, 141}, akAll,
         "Это просмотрщик файлов с историей.\r\nДля выбора файла нажмите \"Выбрать\"", "", F::Normal, true},
        {"btnViewer", K::Button, "tsViewer", {257, 3, 75, 25}, akTR, "Выбрать", "", F::Normal, true},
        {"edMesCount", K::Edit, "tsViewer", {260, 67, 72, 21}, akTR, "", "", F::Normal, true},
    };
    return controls;
}

const TControlDesc& FormControl(std::string_view Name) {
    for (const TControlDesc& control : FormControls())
        if (Name == control.Name) return control;
    throw std::out_of_range("No control " + std::string(Name));
}

const std::vector<const char*>& FormTabOrder() {
    static const std::vector<const char*> order = {
        "btnConvert", "edHistIn",          "cbSubDirs",         "edInNick",          "edHistOut",
        "rbQIP",      "edNick",            "cbOptNick",         "pcMain",            "memoLog",
        "btnXu",      "rgFileExistsItem0", "rgFileExistsItem1", "rgFileExistsItem2", "cbGenSec",
        "cbBackUp",   "cbSkipDups",        "memoViewer",        "btnViewer",         "edMesCount"};
    return order;
}

const std::vector<const char*>& IntroLines() {
    static const std::vector<const char*> lines = {
        "Конвертер хистори из формата Sm@peR, MIP и Jimm.",
        "Автор: Wexlor",
        "",
        "Инструкция к использованию:",
        "1. Введите желаемый ник и Ваш ник в истории.",
        "2. Укажите папки.",
        "3. Нажмите 'Конвертировать'.",
    };
    return lines;
}

const std::vector<TMenuItemDesc>& SourceMenuItems() {
    static const std::vector<TMenuItemDesc> items = {{"miFiles", "Файлы"}, {"miPath", "Папка"}};
    return items;
}
