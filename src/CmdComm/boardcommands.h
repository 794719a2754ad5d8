#ifndef BOARDCOMMANDS_H
#define BOARDCOMMANDS_H

#include <QtGlobal>

// The 747 board's vocabulary: byte 1 of a frame, after the start byte.

// What the program sends. The board echoes the frames of the disc-motor
// commands halt, direction, set speed, speed down, speed up, start and of
// set temperature, byte for byte; the others it takes silently or answers
// with a report.
namespace BoardCommand {

// Disc motor.
constexpr uchar kMotorHalt = 0x10;
constexpr uchar kMotorStartOld = 0x11; // firmware before 140: no direction or speed
constexpr uchar kMotorClockwise = 0x12;
constexpr uchar kMotorAnticlockwise = 0x13;
constexpr uchar kMotorSetSpeed = 0x14; // rpm
constexpr uchar kMotorSpeedDown = 0x15; // by the value: never resent
constexpr uchar kMotorSlowDown = 0x16;
constexpr uchar kMotorSpeedUp = 0x17; // by the value: never resent
constexpr uchar kMotorParameter = 0x1B; // engineering
constexpr uchar kMotorStart = 0x1D; // direction, rpm / 25
constexpr uchar kSetAngleOffset = 0x20;
constexpr uchar kAskAngleOffset = 0x21;
constexpr uchar kMotorSlightTurn = 0x46;
constexpr uchar kAskMotorDuty = 0xE2;

// Temperature.
constexpr uchar kTempOff = 0x30;
constexpr uchar kSetTemp = 0x31; // degrees x 100
constexpr uchar kAskTempStatus = 0x32; // entry 1 to 5
constexpr uchar kFan = 0x3B; // 1 on, 0 off
constexpr uchar kAskTempAdjust = 0x3C;
constexpr uchar kSetTempAdjust = 0x3D;
constexpr uchar kTempAutoAdjust = 0x3F; // with Comdata::kAutoAdjustGuard

// Drawer and optical block.
constexpr uchar kDrawerIn = 0x40;
constexpr uchar kDrawerOut = 0x41;
constexpr uchar kAskOpticalSensor = 0x42; // sensor 1 to 4

constexpr uchar kAskVersion = 0xA0;
constexpr uchar kBurnInSetup = 0xB1; // with Comdata::kBurnInGuard

// Firmware download: the request hands the line to the boot loader, which
// then takes the handshake and the row frames.
constexpr uchar kDownloadRequest = 0xF0; // with Comdata::kDownloadGuard
constexpr uchar kDownloadHandshake = 0xF1; // with Comdata::kHandshakeValue
constexpr uchar kDownloadRow = 0x01; // first byte after the length of a row frame

} // namespace BoardCommand

// What the board reports, asked or on its own (speed, temperatures, drawer).
namespace BoardReport {

constexpr uchar kRotation = 0x19;
constexpr uchar kSpeed = 0x1A; // rpm
constexpr uchar kAngleOffset = 0x22;
constexpr uchar kTempStatus = 0x33; // entry, status
constexpr uchar kTemperature1 = 0x34; // degrees x 100
constexpr uchar kTemperature2 = 0x35;
constexpr uchar kTemperature3 = 0x36;
constexpr uchar kTempAdjust = 0x3E; // signed, degrees x 100
constexpr uchar kOpticalSensor = 0x43; // sensor, state
constexpr uchar kDrawer = 0x45;
constexpr uchar kVersion = 0xA1;
constexpr uchar kMotorDuty = 0xE3;
constexpr uchar kDownloadHandshake = 0xF1; // with Comdata::kHandshakeAnswer
constexpr uchar kDownloadStatus = 0xF2;

// Taken off the line and passed on through Comdata::receiveFrame; the link
// itself reads nothing from them.
constexpr uchar kPassedOn25 = 0x25;
constexpr uchar kPassedOn81 = 0x81;

} // namespace BoardReport

// Reply codes of the engineering console for the board reports the link
// forwards (Comdata::Signal_Qmqtt): the record is the code and the report's
// two data bytes, or the code and 1 or 0 for the disc starting or stopping.
namespace ConsoleReport {
constexpr uchar kTemperature1 = 50;
constexpr uchar kTemperature2 = 51;
constexpr uchar kTemperature3 = 52;
constexpr uchar kDrawer = 54;
constexpr uchar kMotorRunning = 56;
} // namespace ConsoleReport

#endif // BOARDCOMMANDS_H
