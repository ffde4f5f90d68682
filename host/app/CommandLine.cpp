#include "CommandLine.h"

#include <windows.h>

#include <ostream>

namespace brivane {

int usageError(const CommandContext& context, const std::string& problem) {
    const std::string name = context.command ? context.command->name : std::string("?");
    context.err << "brivane " << name << ": " << problem << "\nusage: brivane " << name << " "
                << (context.command ? context.command->usage : std::string()) << "\n(brivane " << name
                << " --help says more)\n";
    return kWrongUsage;
}

int failure(const CommandContext& context, const std::string& problem) {
    context.err << "brivane " << (context.command ? context.command->name : std::string("?")) << ": " << problem
                << "\n";
    return kFailed;
}

std::string cannotRead(const std::filesystem::path& path, const std::string& reason) {
    return "cannot read " + pathText(path) + ": " + reason;
}

std::string cannotWrite(const std::filesystem::path& path, const std::string& reason) {
    return "cannot write " + pathText(path) + ": " + reason;
}

std::string systemReason(unsigned long lastError) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        lastError, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length ? std::wstring(text, length) : L"error " + std::to_wstring(lastError);
    if (text) LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.' ||
                             wide.back() == L' '))
        wide.pop_back();
    std::string utf8;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0,
                                          nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    return utf8;
}

std::string systemReason(const std::error_code& error) {
    if (error.category() == std::system_category()) return systemReason(static_cast<unsigned long>(error.value()));
    return error.message();
}

std::optional<std::string> optionValue(const CommandContext& context, std::size_t& at, int& status) {
    const auto& arguments = context.arguments;
    if (at + 1 >= arguments.size() || arguments[at + 1].rfind("--", 0) == 0) {
        status = usageError(context, arguments[at] + " needs a value");
        return std::nullopt;
    }
    return arguments[++at];
}

}  // namespace brivane
