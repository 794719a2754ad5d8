#ifndef FPGAREGISTERS_H
#define FPGAREGISTERS_H

#include <QtGlobal>

// The FPGA's register map, as every user of the SPI link addresses it. A word
// is [kind, register or table index, high byte, low byte].
namespace Fpga {

// Byte 0 of a word: what the word is.
constexpr uchar kWriteWord = 0x00;
constexpr uchar kReadWord = 0x80;
constexpr uchar kTableWord = 0x01; // one entry of the flash sequence table

// Start-up test: the register answers the complement of what was written.
constexpr uchar kTestReg = 0x0D;
constexpr quint16 kTestValue = 499;

constexpr uchar kVersionReg = 0x0E; // two bytes, shown as decimal pairs
constexpr uchar kBuzzerReg = 0x0F; // 1 on, 0 off

// The flash sequencer. Start, reset and arm are strobes: their pulse starts
// the action, a level alone does nothing.
constexpr uchar kFlashStartReg = 0x10; // 0, then 1
constexpr uchar kFlashModeReg = 0x11;
constexpr uchar kFlashCountReg = 0x12; // entries of the sequence table, low byte
constexpr uchar kFlashResetReg = 0x13; // 1, then 0
constexpr uchar kFlashDelayReg = 0x24;
constexpr uchar kFlashArmReg = 0x2A; // 0, 1, 0 before every start
constexpr uchar kLampZeroReg = 0x33;
constexpr uchar kFlashTimeReg = 0x34;
constexpr uchar kCylinderReg = 0x35;
constexpr uchar kFlashIntervalReg = 0x36;

// Values of kFlashModeReg.
constexpr quint16 kMeasuringMode = 0; // the run's table, cycle after cycle
constexpr quint16 kSequenceMode = 1;
constexpr quint16 kForcedMode = 2;
constexpr quint16 kForcedCollectMode = 3; // forced flashes with AD collection

// The photometer's sample memory: the count of samples collected so far, and
// per AD channel an address register (samples from 1) and the data register
// that answers the sample at that address. An address write and its data read
// belong together: a write from elsewhere in between changes what is read.
constexpr uchar kSampleCountReg = 0x25;
constexpr uchar kAd1DataReg = 0x26;
constexpr uchar kAd2DataReg = 0x27;
constexpr uchar kAd1AddressReg = 0x2B;
constexpr uchar kAd2AddressReg = 0x2C;

constexpr uchar kZero1Reg = 0x28; // zero-point correction values
constexpr uchar kZero2Reg = 0x29;

// The panel-detect latch: read bit 0 for a panel; 1, then 0 clears it.
constexpr uchar kPanelClearReg = 0x32;
constexpr uchar kPanelReg = 0x44;
constexpr quint16 kPanelPresent = 0x01;

constexpr uchar kDaBaseReg = 0x60; // plus the DA channel, 0 to 14

// The strobe latches the channel values into the registers that follow it.
constexpr uchar kLocationStrobeReg = 0x80; // 0, 1, 0
constexpr uchar kLocationFirstReg = 0x81;
constexpr int kLocationRegs = 60;

} // namespace Fpga

#endif // FPGAREGISTERS_H
