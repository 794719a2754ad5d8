/*
 * Builds one newly allocated object for each simulated part of the instrument and hands the whole
 * list back; nothing here starts or keeps them, so a caller such as SimInstrument takes them in
 * this order.
 */
#include "simmodels.h"

#include "acmreadermodel.h"
#include "board747model.h"
#include "btmodulemodel.h"
#include "calibrationservice.h"
#include "cloudmodel.h"
#include "fpgamodel.h"
#include "idcardmodel.h"
#include "modemmodel.h"
#include "networkmodel.h"
#include "pcpeermodel.h"
#include "phonemodel.h"
#include "qrcameramodel.h"
#include "simmodel.h"
#include "simthermalprinter.h"
#include "simusbprinter.h"
#include "touchmodel.h"
#include "usbdiskmodel.h"
#include "wlanmodel.h"

// The instrument's parts, one line each, in start order.
QList<SimModel *> createSimModels()
{
    QList<SimModel *> models;
    models << new Board747Model;
    models << new CalibrationService;
    models << new FpgaModel;
    models << new SimThermalPrinter;
    models << new SimUsbPrinter;
    // The same reader class is made twice, once for each kind passed to its constructor.
    models << new AcmReaderModel(AcmReaderModel::ScanEngine);
    models << new AcmReaderModel(AcmReaderModel::BarcodeReader);
    models << new QrCameraModel;
    models << new IdCardModel;
    models << new UsbDiskModel;
    models << new PcPeerModel;
    models << new NetworkModel;
    models << new BtModuleModel;
    models << new PhoneModel;
    models << new WlanModel;
    models << new ModemModel;
    models << new TouchModel;
    models << new CloudModel;
    return models;
}
