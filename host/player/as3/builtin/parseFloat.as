package { public native function parseFloat(text:String = "NaN"):Number; }
