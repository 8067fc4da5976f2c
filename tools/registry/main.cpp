// brisance-reg: reads and changes this machine's registry from the command line,
// for people and for scripted tests.

#include "platform/registry/Key.h"
#include "platform/system/ProgramMain.h"
#include "tools/registry/ValueText.h"

#include <array>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace platform::registry;
using brisance::reg::textOfValue;
using brisance::reg::valueFromText;

// The four exit statuses match the list at the end of kUsage; kRefused also serves as the "no"
// answer of exists.
constexpr int kSuccess = 0;
constexpr int kRefused = 1;
constexpr int kWrongUse = 2;
constexpr int kUnusableRegistry = 3;

constexpr std::string_view kUsage = R"(Usage: brisance-reg <command> <key> [arguments]

Reads and changes the registry of the machine root named by BRISANCE_MACHINE_ROOT.
A key is written with its root: HKEY_LOCAL_MACHINE\SOFTWARE\Pelmworks, or
HKLM\..., HKCU\..., HKCR\... Names ignore case. The value name "" is the key's
default value.

Commands:
  list <key>                      subkeys (ending in "\"), then values as
                                  name, type and data separated by tabs
  get <key> <value>               the value's data (REG_MULTI_SZ: one text a line)
  set <key> <value> <type> [data...]
                                  sets the value, creating the key when missing:
                                  REG_SZ <text>, REG_EXPAND_SZ <text>,
                                  REG_DWORD <number, decimal or 0x hexadecimal>,
                                  REG_BINARY [hexadecimal bytes, e.g. 00ff10],
                                  REG_MULTI_SZ [text...]
  create <key>                    creates the key and any missing parents
  delete <key>                    deletes the key with all its subkeys and values
  delete-value <key> <value>      deletes one value
  exists <key>                    exit status 0 when the key exists, 1 when not

Exit status: 0 done, 1 not found or refused, 2 wrong use, 3 unusable registry file.
)";

// A key as written on the command line: the root it starts with, the path below that root, and the
// original text, which is kept only for error messages.
struct Target {
    Root root;
    std::string path;
    std::string text;
};

// Splits at the first backslash: "HKLM\SOFTWARE\Pelmworks" gives root "HKLM" and path
// "SOFTWARE\Pelmworks". "HKCU" alone has no backslash, so the whole text names the root and the
// path is empty. An unknown root name gives nullopt.
std::optional<Target> targetFrom(const std::string& text)
{
    const std::size_t split = text.find('\\');
    const auto root = rootFromName(std::string_view(text).substr(0, split));
    if (!root)
        return std::nullopt;
    return Target{*root, split == std::string::npos ? std::string() : text.substr(split + 1), text};
}

// Reports a failed registry call against the key exactly as the user typed it, and always yields
// kRefused.
int refused(const Target& target, Result result)
{
    std::cerr << "brisance-reg: " << target.text << ": " << describe(result) << '\n';
    return kRefused;
}

int wrongUse(std::string_view message)
{
    std::cerr << "brisance-reg: " << message << "\nTry 'brisance-reg --help'.\n";
    return kWrongUse;
}

// Puts a multi-line value on one list row, with the two characters backslash and zero between
// texts: {"a", "b"} becomes a\0b.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\\0") + line;
    return text;
}

// Lists subkeys first, each followed by a backslash, then values. Each loop stops at the first
// index whose enum call does not succeed. A value whose query fails is left out without a message.
int list(const Target& target, std::span<const std::string>)
{
    Key key;
    if (const Result opened = openKey(target.root, target.path, Access::Read, key); opened != Result::Success)
        return refused(target, opened);
    std::string name;
    for (std::uint32_t index = 0; key.enumKey(index, name) == Result::Success; ++index)
        std::cout << name << "\\\n";
    for (std::uint32_t index = 0; key.enumValue(index, name) == Result::Success; ++index) {
        Value value;
        if (key.queryValue(name, value) == Result::Success)
            std::cout << name << '\t' << typeName(value.type) << '\t' << joined(textOfValue(value)) << '\n';
    }
    return kSuccess;
}

// arguments[0] is the value name; the command table guarantees exactly one argument here. A
// missing key and a missing value are both reported through refused.
int get(const Target& target, std::span<const std::string> arguments)
{
    Key key;
    Value value;
    Result result = openKey(target.root, target.path, Access::Read, key);
    if (result == Result::Success)
        result = key.queryValue(arguments[0], value);
    if (result != Result::Success)
        return refused(target, result);
    for (const std::string& line : textOfValue(value))
        std::cout << line << '\n';
    return kSuccess;
}

// The type and data are checked before the key is touched, so bad data exits with kWrongUse
// without creating anything. For "set HKCU\X Size REG_DWORD 0x10", arguments is {Size, REG_DWORD,
// 0x10} and the data span is {0x10}.
int set(const Target& target, std::span<const std::string> arguments)
{
    const auto type = typeFromName(arguments[1]);
    if (!type)
        return wrongUse("unknown type " + arguments[1]);
    const auto value = valueFromText(*type, arguments.subspan(2));
    if (!value)
        return wrongUse("the data does not fit " + arguments[1]);
    Key key;
    Result result = createKey(target.root, target.path, Access::Write, key);
    if (result == Result::Success)
        result = key.setValue(arguments[0], *value);
    return result == Result::Success ? kSuccess : refused(target, result);
}

int create(const Target& target, std::span<const std::string>)
{
    Key key;
    const Result result = createKey(target.root, target.path, Access::Write, key);
    return result == Result::Success ? kSuccess : refused(target, result);
}

// Named remove rather than delete because delete is a C++ keyword.
int remove(const Target& target, std::span<const std::string>)
{
    const Result result = deleteKey(target.root, target.path);
    return result == Result::Success ? kSuccess : refused(target, result);
}

int removeValue(const Target& target, std::span<const std::string> arguments)
{
    Key key;
    Result result = openKey(target.root, target.path, Access::Write, key);
    if (result == Result::Success)
        result = key.deleteValue(arguments[0]);
    return result == Result::Success ? kSuccess : refused(target, result);
}

// Gives only a yes/no answer; no message is printed in either case.
int exists(const Target& target, std::span<const std::string>)
{
    return keyExists(target.root, target.path) ? kSuccess : kRefused;
}

// One command-line verb. The argument bounds count the words after the key, and run checks them
// before calling run, so handlers may index up to fewestArguments - 1 without checking.
struct Command {
    std::string_view name;
    std::size_t fewestArguments;  // after the key
    std::size_t mostArguments;
    int (*run)(const Target&, std::span<const std::string>);
};

// The largest size_t, so the upper-bound check can never reject set's trailing data words.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

constexpr std::array<Command, 7> kCommands{{
    {"list", 0, 0, list},
    {"get", 1, 1, get},
    {"set", 2, kAny, set},
    {"create", 0, 0, create},
    {"delete", 0, 0, remove},
    {"delete-value", 1, 1, removeValue},
    {"exists", 0, 0, exists},
}};

// Checks run in a fixed order: help, then whether a command and key were given, the command name,
// the key's root, and the argument count. Only then is the handler called, so each handler sees
// well-formed input.
int run(const std::vector<std::string>& arguments)
{
    // Help is recognised only as the first word; "--help" in a later position is treated as an
    // ordinary argument.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << kUsage;
        return kSuccess;
    }
    if (arguments.size() < 2)
        return wrongUse("a command and a key are needed");
    const Command* command = nullptr;
    for (const Command& each : kCommands) {
        if (each.name == arguments[0])
            command = &each;
    }
    if (!command)
        return wrongUse("unknown command " + arguments[0]);
    const auto target = targetFrom(arguments[1]);
    if (!target)
        return wrongUse("a key starts with its root (HKEY_LOCAL_MACHINE, HKLM, ...): " + arguments[1]);
    // Skips the command and the key. "get HKLM\S Name" leaves rest = {Name}, which fits get's
    // bounds of 1..1.
    const auto rest = std::span(arguments).subspan(2);
    if (rest.size() < command->fewestArguments || rest.size() > command->mostArguments)
        return wrongUse("wrong number of arguments for " + arguments[0]);
    // Only RegistryError is mapped to kUnusableRegistry here; any other exception propagates out
    // to runMain.
    try {
        return command->run(*target, rest);
    } catch (const RegistryError& error) {
        std::cerr << "brisance-reg: " << error.what() << '\n';
        return kUnusableRegistry;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0] is dropped, so arguments[0] is the command word.
    return platform::system::runMain("brisance-reg", [&] { return run(std::vector<std::string>(argv + 1, argv + argc)); });
}
