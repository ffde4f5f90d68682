package sparvel.utils {
public class ByteArray {
  public function ByteArray() {}
  public native function get length():uint;
  public native function set length(value:uint):void;
  public native function get position():uint;
  public native function set position(value:uint):void;
  public native function get bytesAvailable():uint;
  public native function get endian():String;
  public native function set endian(value:String):void;
  public native function readUTFBytes(length:uint):String;
  public native function writeUTFBytes(value:String):void;
  public native function readByte():int;
  public native function writeByte(value:int):void;
  public native function clear():void;
  override public native function toString():String;
}
}
