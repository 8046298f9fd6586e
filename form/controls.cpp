/*
 * Describes the main form as constant tables: the controls with their parents, design places and
 * anchors, the tab order, the introduction and the source menu. Controls refer to one another by
 * id, and each place is measured inside the parent, so a container's design size and a control's
 * anchors are what Anchored needs to lay it out. The tables are built on first use and then shared
 * by reference. Page and radio item numbers come from row order, so moving rows can change them.
 */
#include "form/controls.h"

#include <stdexcept>
#include <string>

namespace {

using I = TControlId;
using K = TControlKind;
using F = TControlFont;
// Anchor sets named by their edges. In Anchored, opposite edges together stretch a control and a
// far edge alone moves it, so akLRB widens with the container and moves down with its bottom edge.
constexpr unsigned akLB = akLeft | akBottom;
constexpr unsigned akRB = akRight | akBottom;
constexpr unsigned akTR = akTop | akRight;
constexpr unsigned akLTR = akLeft | akTop | akRight;
constexpr unsigned akLRB = akLeft | akRight | akBottom;

// memoLog's text at start: the introduction, its lines joined by CR LF.
std::string Introduction() {
    std::string text;
    // The separator goes in front of a line once there is text before it, so nothing trails the
    // last line. The empty line in the middle still adds its own CR LF and shows as a blank line;
    // an empty first line would add nothing and vanish.
    for (const char* line : IntroLines()) text += (text.empty() ? "" : "\r\n") + std::string(line);
    return text;
}

}  // namespace

const std::vector<TControlDesc>& FormControls() {
    // This has to be built before the table, because the memoLog row takes a pointer to its
    // characters. Being static and const, it keeps that pointer valid after the function returns.
    static const std::string introduction = Introduction();
    static const std::vector<TControlDesc> controls = {
        // On the window.
        {I::lbUrl1, "lbUrl1", K::Link, I::frmMain, {8, 284, 122, 13}, akLB, "", "", F::Normal, true},
        {I::lbUrl2, "lbUrl2", K::Link, I::frmMain, {8, 303, 92, 13}, akLB, "", "Мой сайт", F::Normal, true},
        {I::lbQIP, "lbQIP", K::Label, I::frmMain, {32, 51, 30, 13}, akDefault, "Куда:", "Папка для истории QIP'а",
         F::Normal, false, coWordWrap | coAlignRight},
        {I::lbStatus, "lbStatus", K::Label, I::frmMain, {8, 79, 40, 13}, akDefault, "Статус:", "", F::Normal, false},
        {I::btnConvert, "btnConvert", K::Button, I::frmMain, {231, 279, 120, 25}, akRB, "Конвертировать",
         "Начать конвертирование в формат QIP 2005", F::Normal, true, coDefault | coPicture},
        {I::pbConv, "pbConv", K::ProgressBar, I::frmMain, {231, 303, 120, 12}, akRB, "", "", F::Normal, true},
        {I::gbHistIn, "gbHistIn", K::GroupBox, I::frmMain, {8, 8, 169, 90}, akDefault, "Исходная история", "",
         F::Normal, true},
        {I::gbHistOut, "gbHistOut", K::GroupBox, I::frmMain, {183, 8, 169, 90}, akDefault, "Сохранение истории", "",
         F::Normal, true},
        {I::pcMain, "pcMain", K::PageControl, I::frmMain, {8, 104, 343, 169}, akAll, "", "", F::Normal, true},
        // The source group.
        {I::sbInHist, "sbInHist", K::SpeedButton, I::gbHistIn, {152, 15, 14, 21}, akTR, "", "", F::Normal, true},
        {I::lbInNick, "lbInNick", K::Label, I::gbHistIn, {3, 62, 23, 13}, akLB, "Ник:", "Ваш ник в истории телефона",
         F::Normal, true, coWordWrap},
        {I::edHistIn, "edHistIn", K::Edit, I::gbHistIn, {3, 16, 149, 21}, akLTR, "",
         "Папка с историей мобильного клиента", F::Normal, true, coPaths},
        {I::cbSubDirs, "cbSubDirs", K::CheckBox, I::gbHistIn, {3, 39, 129, 17}, akDefault, "Искать в подпапках", "",
         F::Normal, true},
        {I::edInNick, "edInNick", K::Edit, I::gbHistIn, {32, 62, 131, 21}, akLRB, "Я",
         "Ваш ник в истории телефона (\"Я\", \"me\")", F::Bold, true},
        // The output group.
        {I::sbHistOut, "sbHistOut", K::SpeedButton, I::gbHistOut, {152, 15, 14, 21}, akTR, "", "", F::Normal, true},
        {I::lbNick, "lbNick", K::Label, I::gbHistOut, {3, 62, 54, 26}, akLB, "Желаемый ник:", "Ваш ник", F::Normal,
         true, coWordWrap},
        {I::edHistOut, "edHistOut", K::Edit, I::gbHistOut, {3, 15, 149, 21}, akLTR, "", "Папка для истории",
         F::Normal, true, coPaths},
        {I::rbQIP, "rbQIP", K::RadioButton, I::gbHistOut, {3, 42, 39, 17}, akDefault, "QIP", "", F::Normal, true,
         coChecked},
        {I::edNick, "edNick", K::Edit, I::gbHistOut, {61, 62, 105, 21}, akLRB, "", "Ваш ник", F::Bold, true},
        {I::cbOptNick, "cbOptNick", K::CheckBox, I::gbHistOut, {63, 42, 103, 17}, akRB, "Ник из истории", "",
         F::Normal, true},
        // The pages.
        {I::tsLog, "tsLog", K::Page, I::pcMain, {0, 0, 335, 141}, akAll, "Статус", "", F::Normal, true},
        {I::tsOptions, "tsOptions", K::Page, I::pcMain, {0, 0, 335, 141}, akAll, "Настройки", "", F::Normal, true},
        {I::tsViewer, "tsViewer", K::Page, I::pcMain, {0, 0, 335, 141}, akAll, "Просмотрщик", "", F::Normal, true},
        {I::memoLog, "memoLog", K::Log, I::tsLog, {0, 0, 335, 141}, akAll, introduction.c_str(), "", F::LogBold, true,
         coReadOnly},
        {I::btnXu, "btnXu", K::Button, I::tsOptions, {323, 144, 75, 25}, akDefault, "(-_-)", "", F::Normal, true},
        {I::rgFileExists, "rgFileExists", K::RadioGroup, I::tsOptions, {3, 0, 145, 65}, akDefault,
         "Если файл существует", "", F::Normal, true},
        {I::rgFileExistsItem0, "rgFileExistsItem0", K::RadioItem, I::rgFileExists, {8, 14, 133, 16}, akDefault,
         "дописать", "", F::Normal, true, coChecked},
        {I::rgFileExistsItem1, "rgFileExistsItem1", K::RadioItem, I::rgFileExists, {8, 30, 133, 16}, akDefault,
         "заменить", "", F::Normal, true},
        {I::rgFileExistsItem2, "rgFileExistsItem2", K::RadioItem, I::rgFileExists, {8, 46, 133, 16}, akDefault,
         "пропустить", "", F::Normal, true},
        {I::cbGenSec, "cbGenSec", K::CheckBox, I::tsOptions, {3, 71, 145, 42}, akDefault,
         "Генерировать секунды для сообщений с одинаковым временем", "", F::Normal, true, coWordWrap},
        {I::cbBackUp, "cbBackUp", K::CheckBox, I::tsOptions, {154, 0, 169, 30}, akDefault,
         "Делать резервные копии измененных файлов", "", F::Normal, true, coWordWrap},
        {I::cbSkipDups, "cbSkipDups", K::CheckBox, I::tsOptions, {154, 36, 169, 30}, akDefault,
         "Не добавлять повторяющиеся сообщения", "Сообщения, которые уже есть в файле, не добавляются повторно",
         F::Normal, true, coWordWrap},
        {I::lblMesCount, "lblMesCount", K::Label, I::tsViewer, {260, 48, 62, 13}, akTR, "Сообщений:", "", F::Normal,
         true},
        {I::memoViewer, "memoViewer", K::Memo, I::tsViewer, {0, 0, 254, 141}, akAll,
         "Это просмотрщик файлов с историей.\r\nДля выбора файла нажмите \"Выбрать\"", "", F::Normal, true,
         coReadOnly},
        {I::btnViewer, "btnViewer", K::Button, I::tsViewer, {257, 3, 75, 25}, akTR, "Выбрать", "", F::Normal, true},
        {I::edMesCount, "edMesCount", K::Edit, I::tsViewer, {260, 67, 72, 21}, akTR, "", "", F::Normal, true,
         coReadOnly},
    };
    return controls;
}

// Looks the row up by a linear search. Ids without a row throw, among them frmMain, pmJPath and
// the menu items, so callers that may hold one of these must handle it first, as
// ContainerDesignSize does for the form.
const TControlDesc& FormControl(TControlId Id) {
    for (const TControlDesc& control : FormControls())
        if (control.Id == Id) return control;
    throw std::out_of_range(std::string("No control ") + ControlName(Id));
}

// Searches the tables itself instead of calling FormControl, which calls this function to word its
// error: going through it would recurse without end for an id that has no row. For the same reason
// an unknown id yields "?" and does not throw.
const char* ControlName(TControlId Id) {
    if (Id == I::frmMain) return kFormName;
    for (const TControlDesc& control : FormControls())
        if (control.Id == Id) return control.Name;
    if (Id == I::pmJPath) return "pmJPath";
    for (const TMenuItemDesc& item : SourceMenuItems())
        if (item.Id == Id) return item.Name;
    return "?";
}

// Gives the DesignSize that Anchored expects for the children of Id. For gbHistIn it is 169 by 90,
// so if that box grows to 269 wide, sbInHist, anchored to the top right, goes from Left 152 to
// 252. The form is answered before the lookup because it has no row, and pages share one constant
// instead of using their own place.
TExtent ContainerDesignSize(TControlId Id) {
    if (Id == I::frmMain) return kFormDesignSize;
    const TControlDesc& desc = FormControl(Id);
    if (desc.Kind == K::Page) return kPageDesignSize;
    return {desc.Place.Width, desc.Place.Height};
}

// Kept apart from FormControls because the two orders differ: pcMain precedes the group boxes'
// children there but follows them here. Labels, links, speed buttons, the progress bar and the
// group boxes are left out, and rgFileExists is represented by its three items. A new control that
// should take the focus by Tab needs an entry here as well as a row.
const std::vector<TControlId>& FormTabOrder() {
    static const std::vector<TControlId> order = {
        I::btnConvert, I::edHistIn,          I::cbSubDirs,         I::edInNick,          I::edHistOut,
        I::rbQIP,      I::edNick,            I::cbOptNick,         I::pcMain,            I::memoLog,
        I::btnXu,      I::rgFileExistsItem0, I::rgFileExistsItem1, I::rgFileExistsItem2, I::cbGenSec,
        I::cbBackUp,   I::cbSkipDups,        I::memoViewer,        I::btnViewer,         I::edMesCount};
    return order;
}

// One element per line, without line breaks, since Introduction adds them when it joins the lines
// for memoLog.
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

namespace {

// The position of Id among the controls of Kind in its container.
int IndexIn(TControlId Id, TControlKind Kind) {
    // Counts the rows of Kind with the same parent that come before Id. For tsViewer these are
    // tsLog and tsOptions, giving 2. Id must itself be of Kind for the number to mean its
    // position, and an id without a row throws here, before the loop starts.
    const TControlId parent = FormControl(Id).Parent;
    int index = 0;
    for (const TControlDesc& control : FormControls()) {
        if (control.Id == Id) return index;
        if (control.Parent == parent && control.Kind == Kind) ++index;
    }
    return -1;
}

}  // namespace

// Zero-based in row order: tsLog 0, tsOptions 1, tsViewer 2.
int PageIndex(TControlId Page) { return IndexIn(Page, K::Page); }

// Zero-based within the item's own radio group, so for rgFileExists 0 appends, 1 replaces and 2
// skips. Code that stores or compares these numbers relies on the rows keeping their order.
int ItemIndex(TControlId Item) { return IndexIn(Item, K::RadioItem); }

// Menu items have no place or parent and so stay out of FormControls; ControlName finds their
// names here, while FormControl throws for them.
const std::vector<TMenuItemDesc>& SourceMenuItems() {
    static const std::vector<TMenuItemDesc> items = {{I::miFiles, "miFiles", "Файлы"}, {I::miPath, "miPath", "Папка"}};
    return items;
}
