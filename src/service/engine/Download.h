#pragma once
// E_VORN_DOWN's engine: a new main program fetched over HTTPS (or from a
// local folder) into a temporary file beside the target, checked against a
// detached signature ("<program>.sig") with the maker's public key named in
// KURULUM.INI, and only then renamed over the program.  Nothing is installed
// that cannot be verified.  No widget.
#include "data/Outcome.h"

#include <QString>

namespace service {

// Section "Guncelleme" of KURULUM.INI in the program's folder:
//   Adres        an "https://" address or a local folder; the program is
//                "/evorn/E_VORN_M.EXE" below it, its signature that + ".sig"
//   AcikAnahtar  the maker's public key (PEM), relative to the program folder
struct DownloadSettings {
    QString address;
    QString publicKeyFile;   // absolute; empty when none is set
};
DownloadSettings readDownloadSettings(const QString& programFolder);

// The main program as the downloader writes it in the working folder.
QString downloadTargetName();

// Fetches, verifies and installs into `target`: written, or refused (no
// address or key named, a signature that does not verify) or failed (what
// could not be read, fetched or written), with why nothing was installed as
// its check.  On any failure `target` stays as it was and no temporary file
// is left.
data::Outcome downloadProgram(const DownloadSettings& settings, const QString& target);

// True when `signature` is a valid signature of `data` by the PEM public key
// in `publicKeyPem` (Ed25519, or RSA/EC over SHA-256).
bool verifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem);

}  // namespace service
