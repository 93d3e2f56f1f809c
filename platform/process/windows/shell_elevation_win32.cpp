#include "platform/process/windows/shell_elevation_win32.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>

namespace pelmora {
namespace {

// The system's text for `code`, without its trailing line break.
std::wstring systemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 && buffer ? std::wstring(buffer, length)
                                             : L"system error " + std::to_wstring(code);
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return text;
}

// What remains until `deadline`, as WaitForSingleObject takes it.
DWORD millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // INFINITE is 0xFFFFFFFF: stay below it.
    const long long bounded = std::clamp<long long>(left.count(), 0, 0xFFFFFFFELL);
    return static_cast<DWORD>(bounded);
}

// COM for the lifetime of one call, as ShellExecuteEx asks of its callers.
class ComScope {
public:
    ComScope()
        : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope() {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_result;
};

} // namespace

ElevationAnswer shellElevate(const ElevationCall& call) {
    const ComScope com;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // NOCLOSEPROCESS: the process handle comes back for the wait;
    // NOASYNC: the start is complete when the call returns; FLAG_NO_UI:
    // failures come back as codes, never as the shell's own dialogs.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.hwnd = reinterpret_cast<HWND>(call.owner);
    info.lpVerb = L"runas";
    info.lpFile = call.program.c_str();
    info.lpParameters = call.parameters.c_str();
    info.nShow = SW_HIDE;

    ElevationAnswer answer;
    if (!ShellExecuteExW(&info)) {
        const DWORD error = GetLastError();
        answer.ending =
            error == ERROR_CANCELLED ? ElevatedEnding::declined : ElevatedEnding::failedToStart;
        answer.error = systemMessage(error);
        return answer;
    }
    if (!info.hProcess) {
        // The shell handed the start to a process that was already running.
        answer.ending = ElevatedEnding::failedToStart;
        answer.error = L"the system started no process to wait for";
        return answer;
    }

    const DWORD waited = WaitForSingleObject(info.hProcess, millisecondsUntil(call.deadline));
    DWORD exitCode = 0;
    if (waited == WAIT_TIMEOUT) {
        answer.ending = ElevatedEnding::timedOut;
    } else if (waited == WAIT_OBJECT_0 && GetExitCodeProcess(info.hProcess, &exitCode)) {
        answer.ending = ElevatedEnding::finished;
        answer.exitCode = exitCode;
    } else {
        // Started, but its end cannot be read: whatever it did is unknown,
        // which is not a start that failed.
        answer.ending = ElevatedEnding::timedOut;
        answer.error = systemMessage(GetLastError());
    }
    CloseHandle(info.hProcess);
    return answer;
}

} // namespace pelmora
