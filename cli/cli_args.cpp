/*
 * Turns the argument list into a TCliArgs in one forward pass. ParseCliArgs takes the command
 * word, then hands the same reader to ParseConvert or ParseView, which carry on from the argument
 * after it. Options the user left out stay unset in the convert result, so that the caller can
 * fill them from the settings file. Whatever cannot be used ends the parse with a TUsageError
 * whose text is in Russian. A help request is remembered while parsing goes on, and at the end it
 * takes the place of the command.
 */
#include "cli/cli_args.h"

#include <functional>
#include <map>

namespace {

// Walks the arguments; "--name=value" and "--name value" both give a value.
class TArgReader {
public:
    // Keeps a reference, not a copy: the vector must outlive the reader.
    explicit TArgReader(const std::vector<std::string>& args) : args_(args) {}

    bool AtEnd() const { return i_ >= args_.size(); }
    // The index is not checked here, so call it only while AtEnd() is false.
    std::string Next() { return args_[i_++]; }

    // An inline value wins, even an empty one: "--nick=" gives "". Otherwise the next argument is
    // consumed as it stands, also when it starts with a dash, so "--nick --subdirs" gives the nick
    // "--subdirs".
    std::string Value(const std::string& option, const std::optional<std::string>& inline_) {
        if (inline_) return *inline_;
        if (AtEnd()) throw TUsageError("для " + option + " не указано значение");
        return Next();
    }

private:
    const std::vector<std::string>& args_;
    std::size_t i_ = 0;
};

// Splits at the first '=', so later ones stay in the value: "--source=a=b" gives "--source" and
// "a=b". Without '=' the value is reset, which differs from the empty value of "--source=".
void SplitOption(const std::string& arg, std::string& name, std::optional<std::string>& value) {
    const auto eq = arg.find('=');
    if (eq == std::string::npos) {
        name = arg;
        value.reset();
    } else {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
    }
}

// Rejects "--backup=yes" and the like; even "--backup=" is refused, since its value is present
// though empty.
void NoValue(const std::string& name, const std::optional<std::string>& value) {
    if (value) throw TUsageError("параметр " + name + " не принимает значения");
}

// The match is exact, so "Append" is refused like an unknown word.
TFileExistsMode FileExistsModeOf(const std::string& text) {
    if (text == "append") return TFileExistsMode::Append;
    if (text == "replace") return TFileExistsMode::Replace;
    if (text == "skip") return TFileExistsMode::Skip;
    throw TUsageError("--file-exists: ожидается append, replace или skip, а не \"" + text + "\"");
}

// Compares the whole argument: "--help=x" is no help request and ends up as an unknown option.
bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// Reads to the end of the arguments. Help sets a flag instead of returning, so a wrong option
// after "--help" is still reported as a usage error. When an option is repeated, the last one
// wins.
TConvertArgs ParseConvert(TArgReader& r, bool& help) {
    TConvertArgs a;
    while (!r.AtEnd()) {
        const std::string arg = r.Next();
        if (IsHelp(arg)) {
            help = true;
            continue;
        }
        std::string name;
        std::optional<std::string> value;
        SplitOption(arg, name, value);
        // Sets an on/off option. Storing false for the "--no-" form keeps it apart from an unset
        // field: "--no-subdirs" overrides a settings file that turns sub-folders on, while leaving
        // the option out does not.
        const auto flag = [&](std::optional<bool>& field, bool on) {
            NoValue(name, value);
            field = on;
        };
        // The comparisons use the name without its value, while the two errors that end the chain
        // quote the whole argument as typed.
        if (name == "--settings") a.Settings = r.Value(name, value);
        else if (name == "--source") a.Source = r.Value(name, value);
        else if (name == "--output") a.Output = r.Value(name, value);
        else if (name == "--nick") a.Nick = r.Value(name, value);
        else if (name == "--in-nick") a.InNick = r.Value(name, value);
        else if (name == "--file-exists") a.FileExistsMode = FileExistsModeOf(r.Value(name, value));
        else if (name == "--subdirs") flag(a.SubDirs, true);
        else if (name == "--no-subdirs") flag(a.SubDirs, false);
        else if (name == "--nick-from-history") flag(a.NickFromHistory, true);
        else if (name == "--no-nick-from-history") flag(a.NickFromHistory, false);
        else if (name == "--gen-seconds") flag(a.GenSeconds, true);
        else if (name == "--no-gen-seconds") flag(a.GenSeconds, false);
        else if (name == "--backup") flag(a.MakeBackup, true);
        else if (name == "--no-backup") flag(a.MakeBackup, false);
        else if (name == "--skip-duplicates") flag(a.SkipDuplicates, true);
        else if (name == "--no-skip-duplicates") flag(a.SkipDuplicates, false);
        else if (arg.starts_with("-")) throw TUsageError("неизвестный параметр " + arg);
        else throw TUsageError("лишний аргумент \"" + arg + "\"");
    }
    return a;
}

// Takes exactly one file, which may stand before, between or after the options. Unlike convert,
// the switches here have no "--no-" form and are plain bools that start as false.
TViewArgs ParseView(TArgReader& r, bool& help) {
    TViewArgs a;
    bool haveFile = false;
    bool optionsEnded = false;
    // A separate flag marks that the file was given, so even an empty name counts and a second one
    // is refused.
    const auto file = [&](const std::string& arg) {
        if (haveFile) throw TUsageError("лишний аргумент \"" + arg + "\"");
        a.File = arg;
        haveFile = true;
    };
    while (!r.AtEnd()) {
        const std::string arg = r.Next();
        // A lone "-" is taken as the file name, not as an option.
        if (optionsEnded || !arg.starts_with("-") || arg == "-") {
            file(arg);
            continue;
        }
        // After "--" the rest are file names, so "view -- -old.txt" opens a file whose name starts
        // with a dash. The test has to come before the option chain, which would report "--" as
        // unknown.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (IsHelp(arg)) {
            help = true;
            continue;
        }
        std::string name;
        std::optional<std::string> value;
        SplitOption(arg, name, value);
        if (name == "--settings") a.Settings = r.Value(name, value);
        else if (name == "--nick") a.Nick = r.Value(name, value);
        else if (name == "--in-nick") a.InNick = r.Value(name, value);
        else if (name == "--nick-from-history") {
            NoValue(name, value);
            a.NickFromHistory = true;
        } else if (name == "--gen-seconds") {
            NoValue(name, value);
            a.GenSeconds = true;
        } else throw TUsageError("неизвестный параметр " + arg);
    }
    // Checked after the loop because the file may come last; "view --help" needs none.
    if (!help && !haveFile) throw TUsageError("view: не указан файл");
    return a;
}

}  // namespace

// The reader refers to Args, which outlives it here. Arguments after a leading "--help", "-h" or
// "--version" are not looked at.
TCliArgs ParseCliArgs(const std::vector<std::string>& Args) {
    TCliArgs result;
    // Must come before the first Next(), which would read past the end of an empty list.
    if (Args.empty()) throw TUsageError("не указана команда (convert или view)");
    TArgReader r(Args);
    const std::string command = r.Next();
    bool help = false;
    if (IsHelp(command)) {
        result.Command = TCliCommand::Help;
    } else if (command == "--version") {
        result.Command = TCliCommand::Version;
    } else if (command == "convert") {
        result.Convert = ParseConvert(r, help);
        // Convert is filled in even when help was asked for; Command decides which part of the
        // result counts.
        result.Command = help ? TCliCommand::Help : TCliCommand::Convert;
    } else if (command == "view") {
        result.View = ParseView(r, help);
        result.Command = help ? TCliCommand::Help : TCliCommand::View;
    } else {
        throw TUsageError("неизвестная команда \"" + command + "\"");
    }
    return result;
}

// A raw string, printed as it stands: line breaks and indentation are part of the output. The
// option names are written out by hand, so a change in ParseConvert or ParseView has to be
// repeated here.
std::string CliHelpText() {
    return R"(Использование:
  tramlo-cli convert [--settings FILE] [--source TEXT] [--output DIR]
                     [--nick TEXT] [--in-nick TEXT] [--subdirs|--no-subdirs]
                     [--nick-from-history|--no-nick-from-history]
                     [--file-exists append|replace|skip]
                     [--gen-seconds|--no-gen-seconds] [--backup|--no-backup]
                     [--skip-duplicates|--no-skip-duplicates]
  tramlo-cli view FILE [--settings FILE] [--nick TEXT] [--in-nick TEXT]
                       [--nick-from-history] [--gen-seconds]
  tramlo-cli --help
  tramlo-cli --version

convert  Конвертирует историю в файлы QIP 2005, как кнопка «Конвертировать»
         окна программы.
  --source TEXT        папка с историей или список файлов, каждый в двойных
                       кавычках: "a.rms" "b.txt"
  --subdirs            искать и в подпапках источника
  --output DIR         папка для истории QIP (создаётся, если её нет;
                       её родительская папка должна существовать)
  --nick TEXT          желаемый ник, который будет записан в историю
  --in-nick TEXT       ваш ник в истории телефона (для текстовых историй)
  --nick-from-history  брать ваш ник из файла истории, где он там есть
  --file-exists MODE   если файл контакта уже есть: append (дописать),
                       replace (заменить) или skip (пропустить)
  --gen-seconds        генерировать секунды для сообщений с одинаковым временем
  --backup             делать резервные копии изменяемых файлов
  --skip-duplicates    при дописывании не добавлять сообщения, которые уже
                       есть в файле контакта (то же направление, та же
                       минута и текст без пробелов и переводов строк по
                       краям; каждое сообщение файла отвечает только за
                       одно сообщение источника); повторная конвертация
                       тех же файлов ничего не удваивает
  Параметры --no-... выключают соответствующий флажок.
  Не указанные значения берутся из файла настроек tramlo.ini (тот же, что
  читает окно программы, или указанный --settings, который должен
  существовать); файл настроек не изменяется. Журнал выводится на стандартный вывод.

view     Показывает один файл истории в виде текста на стандартном выводе;
         журнал и последней строкой «Сообщений: N» выводятся на стандартный
         поток ошибок. Ник и ник в истории берутся из файла настроек, если
         не указаны; --gen-seconds генерирует секунды перед показом.

--version  Печатает «tramlo-cli» и номер версии программы.

Коды завершения: 0 - работа завершена (в том числе когда файлы не найдены
или существующий файл пропущен), 1 - работа прервана ошибкой или что-то не
удалось прочитать или записать (файл истории или его часть, файл контакта,
резервную копию; о каждом несохранённом файле контакта на стандартный поток
ошибок выводится строка с причиной), 2 - неверная командная строка.
)";
}

// TRAMLO_VERSION has to be a string literal, since it is joined with its neighbours at compile
// time.
std::string CliVersionText() { return "tramlo-cli " TRAMLO_VERSION "\n"; }
