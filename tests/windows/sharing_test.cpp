// An archive that another program holds open without sharing: the programs
// give the reason as Windows words it, not a POSIX guess ("Permission
// denied"). This test process is that other program to the .exe it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

std::string utf8(const std::wstring &w)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), &s[0], n, nullptr, nullptr);
    return s;
}

std::string system_words(DWORD code)
{
    wchar_t text[512];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 512, nullptr);
    // System messages end in a line break, so "text.\r\n" becomes "text."; a failed lookup gives n
    // = 0 and an empty string, which the test rejects before it runs any program.
    while (n > 0 && (text[n - 1] == L'\n' || text[n - 1] == L'\r' || text[n - 1] == L' '))
        --n;
    return utf8(std::wstring(text, n));
}

std::string read_all(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

HANDLE inheritable(const fs::path &p, DWORD access, DWORD disposition)
{
    // TRUE makes the handle inheritable; without it the child could not use it as a standard
    // stream.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    return CreateFileW(p.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct ended {
    DWORD status = 0;
    std::string err;
};

// Runs `command` in `dir` on `input`, standard error kept.
ended run(const fs::path &dir, std::wstring command, const std::string &input)
{
    std::ofstream(dir / "in", std::ios::binary) << input;
    HANDLE in = inheritable(dir / "in", GENERIC_READ, OPEN_EXISTING);
    HANDLE out = inheritable(dir / "out", GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = inheritable(dir / "err", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi = {};
    ended e;
    // CreateProcessW may write into the command line, hence the string taken by value. The TRUE
    // lets the child inherit the three handles.
    if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, dir.wstring().c_str(), &si, &pi)) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &e.status);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    } else {
        // The program never started: this differs from the 1 the test expects, so the status check
        // fails.
        e.status = DWORD(-1);
    }
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    e.err = read_all(dir / "err");
    return e;
}

TEST(windows_sharing, an_archive_held_by_another_program_gives_the_sharing_violation)
{
    fs::path dir = fs::temp_directory_path() / "roster-sharing";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "a.txt", std::ios::binary) << std::string(208, 'x');
    // Share mode 0 makes other opens of the file fail with a sharing violation for as long as this
    // handle lives.
    HANDLE held = CreateFileW((dir / "a.txt").wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string reason = system_words(ERROR_SHARING_VIOLATION);
    ASSERT_FALSE(reason.empty());
    const struct {
        const wchar_t *program;
        std::string input, err;
    } cases[] = {
        {ROSTER_FULL_EXE, "1", "roster_full: a.txt: " + reason + "\n"},
        {ROSTER_ENTRY_EXE, "1", "roster_entry: a.txt: " + reason + "\n"},
        {ROSTER_DUMP_EXE, "", "roster_dump: cannot open a.txt: " + reason + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(utf8(c.program));
        ended e = run(dir, std::wstring(L"\"") + c.program + L"\"", c.input);
        EXPECT_EQ(e.status, 1u);
        EXPECT_EQ(e.err, c.err);
    }
    // Windows will not delete a.txt while this handle is open, so it is closed before the folder
    // is removed.
    CloseHandle(held);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace
