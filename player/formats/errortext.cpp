/*
 * Rethrows the exception in flight so that its type picks the text; the TQFile failures carry no
 * text of their own and get a fixed one each.
 */
#include "player/formats/errortext.h"

#include "player/formats/qfile.h"

namespace vn {

std::string CurrentErrorText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (const TQFile::CantOpen&) {
    return "ファイルを開けません";
  } catch (const TQFile::CantRead&) {
    return "ファイルを読み込めません";
  } catch (const TQFile::CantWrite&) {
    return "ファイルに書き込めません";
  } catch (const TQFile::CantSeek&) {
    return "ファイルをシークできません";
  } catch (...) {
    return "不明なエラー";
  }
}

}  // namespace vn
