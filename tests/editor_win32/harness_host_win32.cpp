// The harness's host window, message pumping and real input (SendInput, as a user's mouse and
// keyboard deliver it).
#include "editor_harness.h"

namespace EditorHarness {

namespace {

constexpr const wchar_t* kHostClassName = L"TovaluneTestHost";

// The HostWindow pointer comes from GWLP_USERDATA, which is set only after CreateWindowExW returns
// and is cleared by Destroy before DestroyWindow. Key messages that arrive while it is null are
// swallowed and not counted.
LRESULT CALLBACK HostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_ERASEBKGND) return 1;  // the editor covers the client area
  if (message != WM_KEYDOWN && message != WM_KEYUP)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  if (!host) return 0;
  ++(message == WM_KEYDOWN ? host->keyDowns : host->keyUps);
  // SendMessageW runs the target's procedure before returning, so the bounced key is handled
  // before this key message finishes.
  if (host->bounceKeysTo) SendMessageW(host->bounceKeysTo, message, wParam, lParam);
  return 0;
}

// Without MOUSEEVENTF_MOVE, dx and dy are ignored, so button and wheel events act at the cursor's
// current position. The data argument carries the wheel delta.
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi = {dx, dy, data, flags, 0, 0};
  SendInput(1, &input, sizeof input);
}

void SendKey(WORD virtualKey, WORD scan, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki = {virtualKey, scan, flags, 0, 0};
  SendInput(1, &input, sizeof input);
}

// Any value other than kRight or kMiddle maps to the left button.
DWORD ButtonFlag(Button button, bool down) {
  if (button == Button::kRight) return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  if (button == Button::kMiddle) return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
  return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
}

}  // namespace

// The queue is drained before done() is checked, so a condition met by messages already queued is
// seen even with a zero timeout. Each idle round waits at most 5 ms and wakes early on new
// messages, so the deadline is overshot by about that much plus done()'s own time. With inputOnly,
// PM_QS_INPUT removes only input messages and leaves timers and paints queued.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs, bool inputOnly) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | (inputOnly ? PM_QS_INPUT : 0))) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, inputOnly ? QS_INPUT : QS_ALLINPUT);
  }
}

void SettleInput() {
  int quiet = 0;
  PumpUntil([&] {
    // The HIWORD of GetQueueStatus gives the message types currently queued. Any check that finds
    // something resets the run to zero. The default 10 s timeout bounds the wait, and its result
    // is ignored.
    quiet = HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0 ? quiet + 1 : 0;
    return quiet >= 3;
  });
}

// A WS_POPUP window has no frame, so the window size equals the client size. If creation fails,
// hwnd stays null and Destroy does nothing. The 2 s wait for the foreground is not checked.
HostWindow::HostWindow(int clientWidth, int clientHeight) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = HostProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kHostClassName;
  RegisterClassW(&windowClass);  // fails harmlessly when registered already
  hwnd = CreateWindowExW(0, kHostClassName, L"Tovalune test host",
                         WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, clientWidth, clientHeight,
                         nullptr, nullptr, instance, nullptr);
  if (!hwnd) return;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  PumpUntil([&] { return GetForegroundWindow() == hwnd; }, 2000);
}

void HostWindow::Destroy() {
  if (!hwnd) return;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
  hwnd = nullptr;
}

HWND HostWindow::EditorChild() const {
  return hwnd ? FindWindowExW(hwnd, nullptr, L"IPluginWndClass", nullptr) : nullptr;
}

void MoveMouse(HWND window, int x, int y, bool wait) {
  POINT at = {x, y};
  ClientToScreen(window, &at);
  // Absolute positions run 0..65535 over the primary screen.
  const int w = GetSystemMetrics(SM_CXSCREEN) - 1;
  const int h = GetSystemMetrics(SM_CYSCREEN) - 1;
  // Absolute positions are scaled to 0..65535 with rounding. For example, on a screen 1920 wide (w
  // = 1919), x = 960 gives (960·65535 + 959) / 1919 = 32785, which maps back to pixel 960.
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
            static_cast<LONG>((at.x * 65535LL + w / 2) / w),
            static_cast<LONG>((at.y * 65535LL + h / 2) / h));
  if (!wait) return;
  PumpUntil([&] {
    POINT now;
    return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
  });
}

void PressButton(Button button) {
  SendMouse(ButtonFlag(button, true));
}

void ReleaseButton(Button button) {
  SendMouse(ButtonFlag(button, false));
}

void Click(HWND window, int x, int y, Button button) {
  MoveMouse(window, x, y);
  PressButton(button);
  ReleaseButton(button);
}

// No pumping happens between the two clicks. Both presses therefore land at the same spot within
// the double-click time.
void DoubleClick(HWND window, int x, int y) {
  Click(window, x, y);
  PressButton(Button::kLeft);
  ReleaseButton(Button::kLeft);
}

void TurnWheel(int delta) {
  // A negative delta wraps in the DWORD cast and is read back as a negative signed mouseData,
  // meaning a turn toward the user.
  SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta));
}

void TapKey(WORD virtualKey, bool control) {
  if (control) SendKey(VK_CONTROL, 0, 0);
  SendKey(virtualKey, 0, 0);
  SendKey(virtualKey, 0, KEYEVENTF_KEYUP);
  if (control) SendKey(VK_CONTROL, 0, KEYEVENTF_KEYUP);
}

// KEYEVENTF_UNICODE sends each UTF-16 unit as a VK_PACKET, regardless of the keyboard layout. A
// character outside the BMP goes out as two separate surrogate units.
void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    SendKey(0, static_cast<WORD>(c), KEYEVENTF_UNICODE);
    SendKey(0, static_cast<WORD>(c), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
  }
}

}  // namespace EditorHarness
