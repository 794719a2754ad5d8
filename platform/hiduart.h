#ifndef HIDUART_H
#define HIDUART_H

#include <cstdint>

// The HID-to-UART bridge of the camera module: open a bridge by USB vendor and
// product id, set its UART, and move bytes. Every call returns a status,
// HidUartSuccess meaning success.
//
// Our own layer. On a host build each attached bridge is a Unix stream socket
// at /run/hiduart/<vid>-<pid>-<n> under the root (four lower-case hex digits
// each, n the device index), and the stream carries the UART's bytes in both
// directions as they are; the UART settings and time-outs are kept on our side.
using HidUartDevice = void *;
using HidUartStatus = int;

enum : HidUartStatus {
    HidUartSuccess = 0x00,
    HidUartDeviceNotFound = 0x01,
    HidUartInvalidHandle = 0x02,
    HidUartInvalidDeviceObject = 0x03,
    HidUartInvalidParameter = 0x04,
    HidUartInvalidRequestLength = 0x05,
    HidUartReadError = 0x10,
    HidUartWriteError = 0x11,
    HidUartReadTimedOut = 0x12,
    HidUartWriteTimedOut = 0x13,
    HidUartDeviceIoFailed = 0x14,
    HidUartDeviceAccessError = 0x15,
    HidUartDeviceNotSupported = 0x16,
    HidUartUnknownError = 0xFF
};

// UART codes: data bits 0..3 for 5..8 bits; parity 0 none, 1 odd, 2 even, 3 mark,
// 4 space; stop bits 0 one, 1 more; flow control 0 none, 1 hardware.
HidUartStatus HidUart_GetNumDevices(uint32_t *numDevices, uint16_t vid, uint16_t pid);
HidUartStatus HidUart_Open(HidUartDevice *device, uint32_t deviceNum, uint16_t vid, uint16_t pid);
HidUartStatus HidUart_Close(HidUartDevice device);
HidUartStatus HidUart_IsOpened(HidUartDevice device, int *opened);
HidUartStatus HidUart_GetPartNumber(HidUartDevice device, uint8_t *partNumber, uint8_t *version);
HidUartStatus HidUart_SetUartConfig(HidUartDevice device, uint32_t baudRate, uint8_t dataBits,
                                    uint8_t parity, uint8_t stopBits, uint8_t flowControl);
HidUartStatus HidUart_GetUartConfig(HidUartDevice device, uint32_t *baudRate, uint8_t *dataBits,
                                    uint8_t *parity, uint8_t *stopBits, uint8_t *flowControl);
// Time-outs in instrument milliseconds; a read time-out of 0 returns at once.
HidUartStatus HidUart_SetTimeouts(HidUartDevice device, uint32_t readTimeout,
                                  uint32_t writeTimeout);
// Up to numBytesToRead bytes; HidUartReadTimedOut when fewer came within the time-out.
HidUartStatus HidUart_Read(HidUartDevice device, uint8_t *buffer, uint32_t numBytesToRead,
                           uint32_t *numBytesRead);
HidUartStatus HidUart_Write(HidUartDevice device, const uint8_t *buffer, uint32_t numBytesToWrite,
                            uint32_t *numBytesWritten);

namespace HidUart {
// The host socket of a bridge (device path, before mapping).
const char *const kSocketDir = "/run/hiduart/";
} // namespace HidUart

#endif // HIDUART_H
